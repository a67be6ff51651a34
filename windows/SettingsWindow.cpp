#include "SettingsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "Controls.h"
#include "QtHost.h"
#include "Sprites.h"
#include "SurfaceView.h"

namespace toval {

namespace {

QPixmap picture(const QString& name) {
    return QPixmap(SpritePath(name));
}

template <typename W>
W* place(W* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
              Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = place(new QLabel(caption, parent), name, geometry);
    l->setAlignment(alignment | Qt::AlignTop);
    return l;
}

QPlainTextEdit* gridBox(QWidget* parent, const char* name, const QRect& geometry) {
    auto* box = place(new QPlainTextEdit(parent), name, geometry);
    box->setFont(TahomaFont());
    box->setTabChangesFocus(true);
    return box;
}

// A grid text as its box shows it: the box breaks lines at a line feed.
QString boxText(const std::u16string& text) {
    return QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A grid box's text as "Run" reads it, a CR LF after each line.
std::u16string gridText(const QPlainTextEdit& box) {
    return ToCrLf(box.toPlainText().toStdU16String());
}

}  // namespace

SettingsWindow::SettingsWindow(Session& session, QtHost& host)
    : QWidget(nullptr), session_(session), host_(host) {
    setObjectName("frmSettings");
    setWindowTitle("Toval Engine [Settings]");
    // A fixed border with a close box; no maximising.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(TahomaFont());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    auto* Frame1 = place(new Frame(this, {}, QString()), "Frame1", TwipsRect(120, 120, 6375, 5535));
    buildTiles(*Frame1);
    buildGrids(*Frame1);
    buildRightColumn(*Frame1);
    Command1 = place(new QPushButton("Run", Frame1), "Command1", TwipsRect(3720, 5160, 2535, 255));
    connect(Command1, &QPushButton::clicked, this, &SettingsWindow::Command1_Click);

    Form_Load();
}

void SettingsWindow::buildTiles(QWidget& Frame1) {
    auto* Frame2 = place(new Frame(&Frame1, {}, "Tile Selection"), "Frame2", TwipsRect(120, 120, 1335, 4695));
    for (int i = 0; i < TileOptionCount; ++i) {
        auto* option = new QToolButton(Frame2);
        option->setObjectName(QStringLiteral("optTile%1").arg(i));
        option->setGeometry(TwipsRect(120, 240 + 720 * i, 1095, 735));
        option->setText(TileOptions[static_cast<std::size_t>(i)].caption);
        option->setIcon(picture(TileOptions[static_cast<std::size_t>(i)].picture));
        option->setIconSize(QSize(54, 30));
        option->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        option->setCheckable(true);
        option->setAutoExclusive(true);
        optTile[i] = option;
    }
    optTile[static_cast<std::size_t>(session_.tileOption())]->setChecked(true);
    for (int i = 0; i < TileOptionCount; ++i) {
        connect(optTile[i], &QToolButton::toggled, this, [this, i](bool checked) {
            if (checked) {
                optTile_Click(i);
            }
        });
    }
}

void SettingsWindow::buildGrids(QWidget& Frame1) {
    auto* Frame3 =
        place(new Frame(&Frame1, {}, "HeightMap Values"), "Frame3", TwipsRect(1440, 120, 2175, 4695));
    label(Frame3, "Label1", TwipsRect(120, 240, 1695, 255), "Map Setting");
    MapRTF = gridBox(Frame3, "MapRTF", TwipsRect(120, 480, 1935, 1335));
    label(Frame3, "Label4", TwipsRect(120, 1800, 1455, 255), "Char Setting");
    CharRTF = gridBox(Frame3, "CharRTF", TwipsRect(120, 2040, 1935, 1095));
    label(Frame3, "Label2", TwipsRect(120, 3120, 1935, 255), "Furniture Setting");
    FurniRTF = gridBox(Frame3, "FurniRTF", TwipsRect(120, 3360, 1935, 1215));
}

void SettingsWindow::buildRightColumn(QWidget& Frame1) {
    auto* Frame5 = place(new Frame(&Frame1, {}, "WallPaper"), "Frame5", TwipsRect(3720, 120, 2535, 855));
    label(Frame5, "Label6", TwipsRect(120, 240, 2295, 255), "WallPaper Color RGB()", Qt::AlignHCenter);
    Text1 = place(new QLineEdit(Frame5), "Text1", TwipsRect(120, 480, 2295, 285));
    Text1->setAlignment(Qt::AlignCenter);

    auto* Frame6 = place(new Frame(&Frame1, {}, "Character"), "Frame6", TwipsRect(3720, 1080, 2535, 1935));
    characterPicture_ = LoadSpriteSurface("Picture2");
    auto* Picture2 = place(new SurfaceView(Frame6), "Picture2", TwipsRect(120, 240, 615, 1575));
    Picture2->setBackground(palette().color(QPalette::Button));
    Picture2->setSurface(&characterPicture_);

    auto* Frame7 = place(new Frame(&Frame1, {}, "Items and Furniture Codes"), "Frame7",
                         TwipsRect(3720, 3120, 2535, 1935));
    new Shape(Frame7, TwipsRect(120, 240, 1095, 1095), Qt::black);   // Shape1
    new Shape(Frame7, TwipsRect(120, 1560, 1095, 255), Qt::black);   // Shape2
    new Shape(Frame7, TwipsRect(1320, 240, 1095, 1095), Qt::black);  // Shape3
    new Shape(Frame7, TwipsRect(1320, 1560, 1095, 255), Qt::black);  // Shape4
    auto* Image1 = place(new QLabel(Frame7), "Image1", TwipsRect(240, 360, 810, 840));
    Image1->setPixmap(picture("ItemBoxPicture"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* Image2 = place(new QLabel(Frame7), "Image2", TwipsRect(1440, 360, 855, 885));
    Image2->setPixmap(picture("DrinkMachinePicture"));
    Image2->setScaledContents(true);
    label(Frame7, "Label3", TwipsRect(120, 1580, 1095, 255), "Code = I", Qt::AlignHCenter)
        ->setFont(TahomaFont());
    label(Frame7, "Label7", TwipsRect(1320, 1580, 1095, 255), "Code = D", Qt::AlignHCenter);

    auto* Frame4 = place(new Frame(&Frame1, {}, "Account"), "Frame4", TwipsRect(120, 4800, 3495, 615));
    label(Frame4, "Label5", TwipsRect(120, 260, 1695, 255), "Name:");
    txtAccount = place(new QLineEdit("Text2", Frame4), "txtAccount", TwipsRect(720, 240, 2655, 285));
    txtAccount->setMaxLength(12);
}

void SettingsWindow::Form_Load() {
    const SettingsTexts& texts = session_.texts();
    MapRTF->setPlainText(boxText(texts.mapText));
    CharRTF->setPlainText(boxText(texts.charText));
    FurniRTF->setPlainText(boxText(texts.furniText));
    Text1->setText(QString::fromStdU16String(texts.colorText));
}

void SettingsWindow::optTile_Click(int Index) {
    session_.ChooseTile(Index);
}

void SettingsWindow::Command1_Click() {
    session_.texts() = {Text1->text().toStdU16String(), gridText(*MapRTF), gridText(*CharRTF),
                        gridText(*FurniRTF)};
    session_.PressRun();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    host_.EndProgram();
}

}  // namespace toval
