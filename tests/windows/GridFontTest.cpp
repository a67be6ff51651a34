// The grid boxes' font: every grid code and printable ASCII character as wide as the next, whatever
// the desktop calls its fixed font, measured as the user sees the text.
#include <QFontDatabase>
#include <QtTest>

#include "GridFont.h"

using namespace toval;

class GridFontTest : public QObject {
    Q_OBJECT

private slots:
    void theGridBoxesFontHasEvenAdvances() {
        const QFont font = GridFont();
        QVERIFY2(HasEvenAdvances(font), qPrintable(QFontInfo(font).family()));
        QCOMPARE(font.pixelSize(), 11);
    }

    void theFamilyTheProgramDependsOnIsTheLastResort() {
        const QStringList families = GridFamilyCandidates();
        QVERIFY(!families.isEmpty());
        QCOMPARE(families.last(), DependedGridFamily);
        QVERIFY2(QFontDatabase::families().contains(DependedGridFamily),
                 "the package the program depends on for its grids is not installed");
        QVERIFY(HasEvenAdvances(ChooseGridFont({DependedGridFamily})));
    }

    // A family is taken for its advances, not for what the font database says of its pitch; a
    // family whose advances differ is passed over.
    void theFirstFamilyWithEvenAdvancesIsChosen_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a proportional family first")
            << QStringList{"DejaVu Sans", DependedGridFamily} << DependedGridFamily;
        // Qt does not report this family as fixed pitch, yet its advances are even.
        QTest::newRow("Noto Sans Mono")
            << QStringList{"Noto Sans Mono", DependedGridFamily} << "Noto Sans Mono";
    }
    void theFirstFamilyWithEvenAdvancesIsChosen() {
        QFETCH(QStringList, families);
        QFETCH(QString, chosen);
        for (const QString& family : families) {
            if (!QFontDatabase::families().contains(family)) {
                QSKIP(qPrintable(family + " is not installed here"));
            }
        }
        const QFont font = ChooseGridFont(families);
        QCOMPARE(QFontInfo(font).family(), chosen);
        QVERIFY(HasEvenAdvances(font));
    }
};

QTEST_MAIN(GridFontTest)
#include "GridFontTest.moc"
