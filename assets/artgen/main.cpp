// toval-artgen OUTDIR: draws every picture of the program and writes OUTDIR/sprites/*.png, the
// contact sheet OUTDIR/sheet.png and the icon's sizes OUTDIR/icons/toval-engine-SIZE.png.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "Art.h"

int main(int argc, char** argv) {
    // The sheet's labels need fonts, hence a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: toval-artgen OUTDIR\n";
        return 2;
    }
    const QDir outDir(QString::fromLocal8Bit(argv[1]));
    for (const char* folder : {"sprites", "icons"}) {
        if (!outDir.mkpath(folder)) {
            err << "cannot create " << outDir.filePath(folder) << "\n";
            return 1;
        }
    }

    art::Outputs out;
    art::addTiles(out);
    art::addFurniture(out);
    art::addCharacter(out);
    art::addFrame(out);

    bool ok = true;
    auto save = [&](const QImage& image, const QString& path) {
        if (!image.save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            ok = false;
        }
    };
    for (const art::Output& o : out)
        save(o.image, outDir.filePath("sprites/" + o.name + ".png"));
    save(art::contactSheet(out, art::roomPreview(out)), outDir.filePath("sheet.png"));
    for (const int size : art::kIconSizes)
        save(art::icon(size), outDir.filePath(QStringLiteral("icons/toval-engine-%1.png").arg(size)));
    return ok ? 0 : 1;
}
