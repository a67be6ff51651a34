#include "SettingsWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "Controls.h"
#include "GridBox.h"
#include "GridColors.h"
#include "MainWindow.h"
#include "QtHost.h"
#include "Remembered.h"
#include "RememberedFile.h"
#include "RoomDocument.h"
#include "SettingsCheck.h"
#include "SettingsHistory.h"
#include "Sprites.h"
#include "StageEditing.h"
#include "SurfaceView.h"
#include "WindowPlacement.h"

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

GridBox* gridBox(QWidget* parent, const char* name, const QRect& geometry, GridName grid) {
    auto* box = new GridBox(parent, geometry, grid);
    box->setObjectName(name);
    return box;
}

constexpr char GridFrameCaption[] = "HeightMap Values";

// A grid text as its box shows it: the box breaks lines at a line feed.
QString boxText(const std::u16string& text) {
    return QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A grid box's text as "Run" reads it, a CR LF after each line.
std::u16string textOfBox(const GridBox& box) {
    const QString& text = box.text();
    return ToCrLf(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
}

}  // namespace

SettingsWindow::SettingsWindow(Session& session, QtHost& host)
    : QMainWindow(nullptr), session_(session), host_(host) {
    setObjectName("frmSettings");
    // A border that can be dragged, maximising, and a close box: the grids have room to grow.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(TahomaFont());
    setAcceptDrops(true);

    // The client area keeps its size and its controls their places until the window is made larger;
    // the menu bar lies above it and the window grows by its height. On a screen smaller than the
    // window the client area scrolls inside it rather than standing off the screen.
    auto* client = new QWidget;
    client_ = client;
    client->setObjectName("clientArea");
    client->setMinimumSize(ClientWidth, ClientHeight);
    client->resize(ClientWidth, ClientHeight);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("clientScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(client);
    setCentralWidget(scroller);
    menuBar()->setNativeMenuBar(false);

    auto* Frame1 = place(new FrameBox(client, {}, QString()), "Frame1", TwipsRect(120, 120, 6375, 5535));
    buildTiles(*Frame1);
    buildGrids(*Frame1);
    buildRightColumn(*Frame1);
    Command1 = place(new QPushButton("Run", Frame1), "Command1", TwipsRect(3720, 5160, 2535, 255));
    connect(Command1, &QPushButton::clicked, this, &SettingsWindow::Command1_Click);
    buildLayout(*client);

    Form_Load();

    // A room opened, new or imported comes with a history of its own.
    document_ = new RoomDocument(*this, {[this] { return shownRoom(); },
                                         [this](const RoomSettings& shown) {
                                             showRoom(shown);
                                             history_->showFresh(shown);
                                         }});
    document_->addMenu(*menuBar());
    history_ = new SettingsHistory(
        *this, {MapRTF, CharRTF, FurniRTF, Text1, optTile, [this] { return shownRoom(); }});
    history_->addMenu(*menuBar());
    // The mark of unsaved changes follows the history: the step the room was saved at is its clean one.
    connect(document_, &RoomDocument::roomClean, history_, [this] { history_->history().setSaved(); });
    connect(&history_->history().stack(), &QUndoStack::cleanChanged, document_, &RoomDocument::roomChanged);
    auto* legend = new QLabel(GridLegend(), menuBar());
    legend->setObjectName("gridLegend");
    legend->setContentsMargins(0, 0, 6, 0);
    menuBar()->setCornerWidget(legend);
    buildShortcuts();
    for (GridBox* box : {MapRTF, CharRTF, FurniRTF}) {
        connect(box, &GridBox::textChanged, this, &SettingsWindow::roomChanged);
        // A drop of a room file opens it rather than typing its name into the box.
        box->viewport()->installEventFilter(this);
    }
    connect(Text1, &QLineEdit::textChanged, this, &SettingsWindow::roomChanged);
    Text1->installEventFilter(this);
    txtAccount->installEventFilter(this);
    markMisfits();

    // What keeps the program from remembering is said once, in a status line under the client area.
    OnRememberedProblem([this](const QString& problem) {
        statusBar()->setObjectName("statusRemembered");
        statusBar()->setSizeGripEnabled(false);
        statusBar()->showMessage(problem);
        statusBar()->setToolTip(problem);
    });

    // Where the user left the window, or centred on the screen the first time.
    adjustSize();
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    QPoint centred = pos();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The system's title bar is not there yet: leave room for one.
        const QSize titleBar(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
        const QRect room(QPoint(0, 0), screen->availableGeometry().size() - titleBar);
        resize(scrollingFit(QRect(QPoint(0, 0), size()), {room}).size());
        centred = screen->availableGeometry().center() - rect().center();
    }
    // No smaller than at first, unless the screen is.
    setMinimumSize(size());
    move(PlaceOnScreen(WindowName::Settings, frameGeometry().size(), centred));

    // Each new main window opens where the user left it, else beside this one (which moves aside to
    // make room where it must), never over this one's title bar, menu bar or "Run"; a room file
    // dropped on it opens here.
    host_.setMainWindowOpening([this](MainWindow& main) {
        const QSize size = main.frameGeometry().size();
        const RunPlaces places =
            PlaceAtRun(AvailableScreens(), settingsPlace(), size, RememberedMainWindow(size));
        move(places.settings);
        main.PlaceFrame(places.main);
        // The stage edits the room these grids hold.
        editing_ = new StageEditing(main, session_, *history_);
        connect(&main, &MainWindow::RoomFileDropped, this, [this](const QString& path) {
            // Opened once the drop is over, as a drop on this window is.
            QTimer::singleShot(0, this, [this, path] { document_->open(path); });
        });
    });
}

SettingsPlace SettingsWindow::settingsPlace() const {
    const QRect frame = frameGeometry();
    // The title bar and the menu bar: from the frame's top to the menu bar's bottom.
    const int menuBottom = menuBar()->mapToGlobal(QPoint(0, menuBar()->height() - 1)).y();
    return {frame, QRect(frame.topLeft(), QPoint(frame.right(), std::max(menuBottom, frame.top()))),
            QRect(Command1->mapToGlobal(QPoint(0, 0)), Command1->size())};
}

SettingsWindow::~SettingsWindow() {
    host_.setMainWindowOpening(nullptr);
    OnRememberedProblem(nullptr);
    // The grid box with the keyboard loses it while the window's widgets go, after this destructor:
    // its cursor place must no longer reach the frame's caption through a window that is gone.
    for (GridBox* box : {MapRTF, CharRTF, FurniRTF}) {
        disconnect(box, nullptr, this, nullptr);
    }
}

void SettingsWindow::buildShortcuts() {
    auto* run = new QShortcut(this);
    run->setObjectName("shortcutRun");
    run->setKeys({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)});
    connect(run, &QShortcut::activated, Command1, &QPushButton::click);
    connect(Text1, &QLineEdit::returnPressed, Command1, &QPushButton::click);

    // While a grid box has the focus, the frame around the grids tells where its cursor is.
    for (GridBox* box : {MapRTF, CharRTF, FurniRTF}) {
        connect(box, &GridBox::cursorPlaceChanged, this, [this](int row, int column) {
            Frame3->setTitle(QStringLiteral("Row %1, Col %2").arg(row).arg(column));
        });
        connect(box, &GridBox::focusChanged, this, [this](bool focused) {
            if (!focused) {
                Frame3->setTitle(GridFrameCaption);
            }
        });
    }
}

void SettingsWindow::buildLayout(QWidget& client) {
    // The grid frame and its boxes take the extra width, and the extra height in three equal parts; the
    // colour, character and codes frames keep to the right edge, the account frame and "Run" to the
    // bottom.
    using L = GrowingLayout;
    struct Part {
        const char* name;
        int follow;
        L::Thirds down;
    };
    const Part parts[] = {
        {"Frame1", L::GrowsWide, {0, 3}},   {"Frame3", L::GrowsWide, {0, 3}},
        {"MapRTF", L::GrowsWide, {0, 1}},   {"Label4", L::Stays, {1, 0}},
        {"CharRTF", L::GrowsWide, {1, 1}},  {"Label2", L::Stays, {2, 0}},
        {"FurniRTF", L::GrowsWide, {2, 1}}, {"Frame5", L::MovesRight, {}},
        {"Frame6", L::MovesRight, {}},      {"Frame7", L::MovesRight, {}},
        {"Frame4", L::Stays, {3, 0}},       {"Command1", L::MovesRight, {3, 0}},
    };
    for (const Part& part : parts) {
        layout_.add(client.findChild<QWidget*>(part.name), part.follow, part.down);
    }
    client.installEventFilter(this);
}

void SettingsWindow::buildTiles(QWidget& Frame1) {
    auto* Frame2 =
        place(new FrameBox(&Frame1, {}, "Tile Selection"), "Frame2", TwipsRect(120, 120, 1335, 4695));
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
                roomChanged();
            }
        });
    }
}

void SettingsWindow::buildGrids(QWidget& Frame1) {
    Frame3 = place(new FrameBox(&Frame1, {}, GridFrameCaption), "Frame3", TwipsRect(1440, 120, 2175, 4695));
    label(Frame3, "Label1", TwipsRect(120, 240, 1695, 255), "Map Setting");
    MapRTF = gridBox(Frame3, "MapRTF", TwipsRect(120, 480, 1935, 1335), GridName::Map);
    label(Frame3, "Label4", TwipsRect(120, 1800, 1455, 255), "Char Setting");
    CharRTF = gridBox(Frame3, "CharRTF", TwipsRect(120, 2040, 1935, 1095), GridName::Char);
    label(Frame3, "Label2", TwipsRect(120, 3120, 1935, 255), "Furniture Setting");
    FurniRTF = gridBox(Frame3, "FurniRTF", TwipsRect(120, 3360, 1935, 1215), GridName::Furniture);
    // The first to hear of a change, before anything reads the room again.
    const std::array<GridBox*, 3> boxes = {MapRTF, CharRTF, FurniRTF};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        connect(boxes[i], &GridBox::textChanged, this, [this, i] { gridTexts_[i].reset(); });
    }
}

void SettingsWindow::buildRightColumn(QWidget& Frame1) {
    auto* Frame5 = place(new FrameBox(&Frame1, {}, "WallPaper"), "Frame5", TwipsRect(3720, 120, 2535, 855));
    label(Frame5, "Label6", TwipsRect(120, 240, 2295, 255), "WallPaper Color RGB()", Qt::AlignHCenter);
    Text1 = place(new QLineEdit(Frame5), "Text1", TwipsRect(120, 480, 2295, 285));
    Text1->setAlignment(Qt::AlignCenter);

    auto* Frame6 = place(new FrameBox(&Frame1, {}, "Character"), "Frame6", TwipsRect(3720, 1080, 2535, 1935));
    characterPicture_ = LoadSpriteSurface("Picture2");
    auto* Picture2 = place(new SurfaceView(Frame6), "Picture2", TwipsRect(120, 240, 615, 1575));
    Picture2->setBackground(palette().color(QPalette::Button));
    Picture2->setSurface(&characterPicture_);

    auto* Frame7 = place(new FrameBox(&Frame1, {}, "Items and Furniture Codes"), "Frame7",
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

    auto* Frame4 = place(new FrameBox(&Frame1, {}, "Account"), "Frame4", TwipsRect(120, 4800, 3495, 615));
    label(Frame4, "Label5", TwipsRect(120, 260, 1695, 255), "Name:");
    txtAccount = place(new QLineEdit(Frame4), "txtAccount", TwipsRect(720, 240, 2655, 285));
    // The name the character speaks with: the last one typed, or none, which speaks as "Guest".
    txtAccount->setPlaceholderText(QString::fromStdU16String(std::u16string(GuestName)));
    txtAccount->setMaxLength(static_cast<int>(SpeakerNameLimit));
    txtAccount->setText(RememberedAccountName().left(static_cast<int>(SpeakerNameLimit)));
    session_.setAccountName(txtAccount->text().toStdU16String());
    connect(txtAccount, &QLineEdit::textChanged, this, [this](const QString& name) {
        session_.setAccountName(name.toStdU16String());
        RememberAccountName(name);
    });
}

void SettingsWindow::Form_Load() {
    const SettingsTexts& texts = session_.texts();
    MapRTF->setText(boxText(texts.mapText));
    CharRTF->setText(boxText(texts.charText));
    FurniRTF->setText(boxText(texts.furniText));
    Text1->setText(QString::fromStdU16String(texts.colorText));
}

void SettingsWindow::optTile_Click(int Index) {
    session_.ChooseTile(Index);
}

void SettingsWindow::Command1_Click() {
    session_.texts() = shownRoom().texts;
    host_.PressRun(session_);
    // The view opened on the new room after its build: the screen shows where.
    host_.RefreshStage();
}

RoomSettings SettingsWindow::shownRoom() const {
    RoomSettings room;
    const std::array<const GridBox*, 3> boxes = {MapRTF, CharRTF, FurniRTF};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!gridTexts_[i]) {
            gridTexts_[i] = textOfBox(*boxes[i]);
        }
    }
    room.texts = {Text1->text().toStdU16String(), *gridTexts_[0], *gridTexts_[1], *gridTexts_[2]};
    for (int i = 0; i < TileOptionCount; ++i) {
        if (optTile[i]->isChecked()) {
            room.tileOption = i;
        }
    }
    return room;
}

void SettingsWindow::showRoom(const RoomSettings& room) {
    session_.texts() = room.texts;
    Form_Load();
    if (room.tileOption >= 0 && room.tileOption < TileOptionCount) {
        optTile[room.tileOption]->setChecked(true);
    }
}

void SettingsWindow::roomChanged() {
    markMisfits();
    if (editing_) {
        editing_->settingsChanged();
    }
    if (document_) {
        document_->roomChanged();
    }
}

void SettingsWindow::markMisfits() {
    const std::vector<Misfit> misfits = CheckSettings(shownRoom().texts);
    MapRTF->setMarks(GridMarks(misfits, GridName::Map));
    CharRTF->setMarks(GridMarks(misfits, GridName::Char));
    FurniRTF->setMarks(GridMarks(misfits, GridName::Furniture));

    const auto color = std::find_if(misfits.begin(), misfits.end(), [](const Misfit& misfit) {
        return misfit.kind == Misfit::Kind::ColorNotThreeNumbers;
    });
    QPalette palette = Text1->parentWidget()->palette();
    if (color != misfits.end()) {
        palette.setColor(QPalette::Base, GridBox::MarkColor(GridBox::Mark::Misfit));
    }
    Text1->setPalette(palette);
    Text1->setToolTip(color != misfits.end() ? QString::fromStdString(DescribeMisfit(*color)) : QString());
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    if (!document_->mayDiscard()) {
        event->ignore();
        return;
    }
    RememberPlace(WindowName::Settings, pos());
    event->accept();
    host_.EndProgram();
}

void SettingsWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!RoomFileOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void SettingsWindow::dropEvent(QDropEvent* event) {
    const QString path = RoomFileOf(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over: the question about unsaved changes must not hold up the program
    // the file came from.
    QTimer::singleShot(0, this, [this, path] { document_->open(path); });
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The system's border is known only once the window manager has framed the window, which moves
    // it: the moves of the first moments after showing fit it again.
    fitWhileShowing_.setRemainingTime(2000);
    QTimer::singleShot(0, this, &SettingsWindow::fitOnScreen);
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!fitWhileShowing_.hasExpired()) {
        QTimer::singleShot(0, this, &SettingsWindow::fitOnScreen);
    }
}

QRect SettingsWindow::scrollingFit(const QRect& frame, const std::vector<QRect>& screens) const {
    const QRect fitted = OntoScreen(screens, frame);
    // A client area that scrolls one way takes the room of the other way's scroll bar, where the
    // screen has it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (fitted.height() < frame.height() && fitted.width() == frame.width()) {
        return OntoScreen(screens, fitted.adjusted(0, 0, bar, 0));
    }
    if (fitted.width() < frame.width() && fitted.height() == frame.height()) {
        return OntoScreen(screens, fitted.adjusted(0, 0, 0, bar));
    }
    return fitted;
}

void SettingsWindow::fitOnScreen() {
    if (isMaximized() || isFullScreen()) {
        return;
    }
    const QRect frame = frameGeometry();
    const QRect fitted = scrollingFit(frame, AvailableScreens());
    if (fitted == frame) {
        return;
    }
    const QSize border = frame.size() - size();
    setMinimumSize(minimumSize().boundedTo(fitted.size() - border));
    resize(fitted.size() - border);
    move(fitted.topLeft());
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            if (watched == client_) {
                layout_.apply(static_cast<QResizeEvent*>(event)->size());
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!RoomFileOf(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop:
            if (!RoomFileOf(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
                dropEvent(static_cast<QDropEvent*>(event));
                return true;
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace toval
