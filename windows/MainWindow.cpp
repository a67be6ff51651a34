#include "MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

#include "ChatLogWindow.h"
#include "Controls.h"
#include "KeyCodes.h"
#include "Keys.h"
#include "MouseWalk.h"
#include "Picking.h"
#include "RoomDocument.h"
#include "RoomPicture.h"
#include "Sprites.h"
#include "StageChat.h"
#include "StageKeys.h"
#include "StageView.h"
#include "TileOutline.h"
#include "ViewImage.h"
#include "ViewZoom.h"

namespace toval {

namespace {

const QColor SystemText = Qt::black;
const QColor SystemWindow = Qt::white;

void setColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// A label's own background, in place of the window's showing through.
void setOpaqueBackground(QWidget& widget, const QColor& color) {
    setColor(widget, QPalette::Window, color);
    widget.setAutoFillBackground(true);
}

}  // namespace

MainWindow::MainWindow(Session& session, EventPump& pump) : QWidget(nullptr), session_(session), pump_(pump) {
    setObjectName("frmMain");
    setWindowTitle("Toval Engine");
    // No border or title bar of the system, and no entry in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(ClientWidth, ClientHeight);
    setOpaqueBackground(*this, Rgb(128, 128, 128));
    setMouseTracking(true);
    setFont(TahomaFont());
    // A room file dropped on the window opens as on the settings window.
    setAcceptDrops(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // No smaller than at first, unless the screen is.
        setMinimumSize(size().boundedTo(screen->availableGeometry().size()));
        move(screen->availableGeometry().center() - rect().center());
    }

    // Sibling widgets stack in the order they are made, so the drawn controls are made from the back
    // to the front, and the windowed controls (text boxes, picture boxes, the frame) after them all.
    buildTitleBar();
    buildContent();
    connectEvents();
    Picture1->setOutlinePicture(TileOutline(session_.host().Sprites().PicTile1Mask));
    Picture1->setView(&session_.view());
    buildOptionsMenu();
    // A new window shows the room at 1x, in whole screen pixels at the screen's display scale.
    ratio_ = Picture1->ratio();
    session_.SetZoom(DeviceZoom(Zoom{1, 1}, ratio_), 0, 0);
    // About eight moves a second.
    mouseWalkTimer_.setInterval(125);
    connect(&mouseWalkTimer_, &QTimer::timeout, this, &MainWindow::playPlannedMove);

    // The first control that can take the keyboard: the hidden frame and boxes before it cannot.
    Picture1->setFocus();
}

Label* MainWindow::image(const QRect& geometry, const QString& picture, const char* name) {
    auto* label = new Label(this, geometry);
    label->setObjectName(name);
    label->setPixmap(QPixmap(SpritePath(picture)));
    return label;
}

void MainWindow::buildTitleBar() {
    using L = GrowingLayout;
    // The bands of the title bar and the menu bar grow with the window; the buttons keep to its right.
    layout_.add(new Shape(this, QRect(0, 0, 721, 25), SystemText), L::GrowsWide);  // Shape4
    layout_.add(new Shape(this, QRect(1, 1, 718, 9), Rgb(192, 192, 192), Rgb(192, 192, 192)),
                L::GrowsWide);  // Shape5
    layout_.add(new Shape(this, QRect(1, 8, 718, 9), Rgb(128, 128, 128), Rgb(128, 128, 128)),
                L::GrowsWide);                                                       // Shape6
    layout_.add(new Shape(this, QRect(0, 32, 720, 626), SystemText), L::GrowsBoth);  // Shape7

    formcaption = layout_.add(new Label(this, QRect(0, 4, 657, 17)), L::GrowsWide);
    formcaption->setObjectName("formcaption");
    formcaption->setText(MainTitle);
    formcaption->setFont(TahomaFont(true));
    formcaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColor(*formcaption, QPalette::WindowText, Rgb(128, 0, 0));

    layout_.add(new Shape(this, QRect(1, 17, 718, 7), Rgb(64, 64, 64), Rgb(64, 64, 64)),
                L::GrowsWide);                                                                     // Shape8
    layout_.add(new Shape(this, QRect(655, 0, 64, 25), SystemText, SystemWindow), L::MovesRight);  // Shape9
    layout_.add(new Shape(this, QRect(656, 1, 63, 12), Rgb(192, 0, 0), Rgb(192, 0, 0)),
                L::MovesRight);  // Shape10
    layout_.add(new Shape(this, QRect(656, 13, 63, 11), Rgb(128, 0, 0), Rgb(128, 0, 0)),
                L::MovesRight);  // Shape11

    Label2 = layout_.add(new Label(this, QRect(656, 0, 65, 25)), L::MovesRight);
    Label2->setObjectName("Label2");
    imgMinBtn = layout_.add(image(QRect(665, 3, 20, 20), "MinBtn", "imgMinBtn"), L::MovesRight);
    imgCloseBtn = layout_.add(image(QRect(690, 3, 20, 20), "CloseBtn", "imgCloseBtn"), L::MovesRight);
    imgCloseBtnHover =
        layout_.add(image(QRect(690, 3, 20, 20), "CloseBtnHover", "imgCloseBtnHover"), L::MovesRight);
    imgMinBtnHover =
        layout_.add(image(QRect(665, 3, 20, 20), "MinBtnHover", "imgMinBtnHover"), L::MovesRight);
    imgCloseBtnHover->hide();
    imgMinBtnHover->hide();

    MenuBar = layout_.add(new Label(this, QRect(1, 25, 718, 15)), L::GrowsWide);
    MenuBar->setObjectName("MenuBar");
    setOpaqueBackground(*MenuBar, Rgb(192, 192, 192));
    mnuOptions = new Label(this, QRect(16, 25, 49, 17));
    mnuOptions->setObjectName("mnuOptions");
    mnuOptions->setText("Options");
    mnuOptions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MainWindow::buildContent() {
    using L = GrowingLayout;
    // The stage takes what the window grows by; the chat line stays at the bottom, as wide as the stage.
    layout_.add(new Shape(this, QRect(8, 608, 705, 41), Qt::black, Qt::black),
                L::MovesDown | L::GrowsWide);  // Shape1
    Image1 = layout_.add(image(QRect(8, 600, 705, 44), "ChatBar", "Image1"), L::MovesDown | L::GrowsWide);
    Image1->setScaledContents(true);

    txtMessage = new QLineEdit(this);
    txtMessage->setObjectName("txtMessage");
    txtMessage->setGeometry(24, 614, 673, 17);
    layout_.add(txtMessage, L::MovesDown | L::GrowsWide);
    txtMessage->setFont(TahomaFont(true));
    txtMessage->setFrame(false);
    txtMessage->setMouseTracking(true);
    // Says, at the line's right end, that a text too long for a line will be cut.
    lblChatCut = new QLabel(txtMessage);
    lblChatCut->setObjectName("lblChatCut");
    lblChatCut->setGeometry(txtMessage->width() - 190, 0, 190, txtMessage->height());
    lblChatCut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblChatCut->setFont(TahomaFont());
    setColor(*lblChatCut, QPalette::WindowText, Rgb(160, 0, 0));

    PicRealBck = new SurfaceView(this);
    PicRealBck->setObjectName("PicRealBck");
    PicRealBck->setGeometry(0, 96, 25, 33);
    PicRealBck->setSurface(&snapshot_);
    PicRealBck->hide();

    Picture1 = new StageView(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(8, 48, 705, 553);
    layout_.add(Picture1, L::GrowsBoth);
    Picture1->setSurface(&stage_);
    // Inside the stage, placed in its drawing area: a chat box never used, and a rectangle that lies
    // below the drawing area where it is never seen, however tall the stage grows (the stage grows
    // with the window, and the rectangle moves down as much).
    constexpr int b = SurfaceView::Border;
    auto* txtChat = new QLineEdit("Text3", Picture1);
    txtChat->setObjectName("txtChat0");
    txtChat->setGeometry(88 + b, 16 + b, 241, 19);
    txtChat->setAlignment(Qt::AlignCenter);
    txtChat->setFont(TahomaFont());
    setColor(*txtChat, QPalette::Base, Rgb(224, 224, 224));
    setColor(*txtChat, QPalette::Text, Qt::black);
    txtChat->hide();
    layout_.add(new Shape(Picture1, QRect(16 + b, 560 + b, 617, 25), SystemText), L::MovesDown);  // Shape2

    frmOptions = new FrameBox(this, QRect(0, 0, 185, 104), "Options");
    frmOptions->setObjectName("frmOptions");
    frmOptions->setFont(TahomaFont(true));
    setOpaqueBackground(*frmOptions, Rgb(192, 192, 192));
    setColor(*frmOptions, QPalette::WindowText, Rgb(255, 0, 0));
    frmOptions->hide();
}

void MainWindow::connectEvents() {
    connect(formcaption, &Label::mousePressed, this, [this](QPointF at) { drag_.Begin(*this, at); });
    connect(formcaption, &Label::mouseMoved, this, [this](QPointF at) { drag_.Follow(at); });
    connect(formcaption, &Label::mouseReleased, this, [this] { drag_.End(); });

    connect(MenuBar, &Label::mouseMoved, this, &MainWindow::UnhoverGraphics);
    connect(Picture1, &StageView::MouseMove, this, &MainWindow::UnhoverGraphics);
    connect(Label2, &Label::mouseMoved, this, [this] {
        imgCloseBtnHover->hide();
        imgMinBtnHover->hide();
    });
    connect(imgCloseBtn, &Label::mouseMoved, imgCloseBtnHover, &QWidget::show);
    connect(imgMinBtn, &Label::mouseMoved, imgMinBtnHover, &QWidget::show);
    connect(imgCloseBtnHover, &Label::clicked, this, &QWidget::close);
    connect(imgMinBtnHover, &Label::clicked, this, &QWidget::showMinimized);
    connect(mnuOptions, &Label::mouseMoved, frmOptions, &QWidget::show);
    connect(mnuOptions, &Label::clicked, this, &MainWindow::openOptionsMenu);
    frmOptions->installEventFilter(this);

    connect(Picture1, &StageView::KeyDown, this, [this](int KeyCode) { session_.PressKey(KeyCode); });
    connect(Picture1, &StageView::KeyUp, this, &MainWindow::Picture1KeyUp);
    connect(Picture1, &StageView::LeftClicked, this, &MainWindow::Picture1Click);
    connect(Picture1, &StageView::PointerMoved, this, [this](QPoint at) {
        pointer_ = at;
        updateTileOutline();
    });
    connect(Picture1, &StageView::PanRequested, this, &MainWindow::panBy);
    connect(Picture1, &StageView::ZoomRequested, this, &MainWindow::stepZoom);
    // A screen's scale is known for sure once the window is painted on it; the new scale's zoom and
    // view size follow after that paint.
    connect(Picture1, &StageView::RatioChanged, this, &MainWindow::tellViewSize, Qt::QueuedConnection);
    connect(Picture1, &StageView::CameraRequested, this, [this](QPoint topLeft) {
        session_.MoveCameraTo(topLeft.x(), topLeft.y());
        showView();
    });
    connect(Picture1, &StageView::PointerLeft, this, [this] {
        pointer_.reset();
        updateTileOutline();
    });
    chat_ = new StageChat(session_, *txtMessage, *lblChatCut, *Picture1);
    connect(chat_, &StageChat::Said, this, [this] {
        if (chatLog_) {
            chatLog_->Refresh();
        }
    });
    txtMessage->installEventFilter(this);
    formcaption->installEventFilter(this);
}

QRegion MainWindow::FollowSpeaker() {
    return chat_->Follow();
}

void MainWindow::ShowChatLog() {
    frmOptions->hide();
    if (!chatLog_) {
        chatLog_ = new ChatLogWindow(session_.chat(), this);
    }
    chatLog_->Refresh();
    chatLog_->show();
    chatLog_->raise();
    chatLog_->activateWindow();
}

void MainWindow::Picture1KeyUp() {
    ++stageHandlers_;
    ReleaseStageKey(session_, pump_, *Picture1);
    leaveStageHandler();
}

void MainWindow::leaveStageHandler() {
    --stageHandlers_;
    if (!unloaded_ && stageHandlers_ == 0) {
        // The view may have followed the character, or taken a size the window got during the action.
        showView();
    }
    // Closed during the action: only now, with the action over, may the window go.
    if (unloaded_ && stageHandlers_ == 0) {
        deleteLater();
    }
}

void MainWindow::Picture1Click(QPoint at) {
    const View& view = session_.view();
    if (view.wholeRoom) {
        // A click on the whole room goes there, at the zoom the view had; the black around it is nowhere.
        if (const std::optional<QPoint> place =
                OverviewToPicture(view.area, QSize(view.frame.width, view.frame.height), at)) {
            session_.ShowPlace(place->x(), place->y());
            showView();
        }
        return;
    }
    session_.Click(at.x(), at.y());
    if (session_.IsMouseWalking()) {
        mouseWalkTimer_.start();
        playPlannedMove();
    }
}

void MainWindow::playPlannedMove() {
    ++stageHandlers_;
    if (session_.StepMouseWalk()) {
        // As after a key's action, the keys that came meanwhile are dropped; an arrow or Enter among
        // them still ends the walk.
        pump_.FlushAfterAction(*Picture1, [this](const QKeyEvent& key) {
            if (StopsMouseWalk(VirtualKeyCode(key.key(), key.modifiers()))) {
                session_.StopMouseWalk();
            }
        });
    }
    if (!session_.IsMouseWalking()) {
        mouseWalkTimer_.stop();
    }
    leaveStageHandler();
}

void MainWindow::updateTileOutline() {
    std::optional<QPoint> place;
    const Room& room = session_.room();
    if (pointer_) {
        // The pointer is a point of the view; the tile's place is one of the room picture.
        if (const std::optional<GridCell> cell = session_.PickAt(pointer_->x(), pointer_->y())) {
            const int k = TileIndex(room, cell->row, cell->column);
            place = QPoint(room.TileX.at(k), room.TileY.at(k));
        }
    }
    Picture1->ShowOutline(place);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A room was built: the floor under the pointer may be another, the character elsewhere.
    updateTileOutline();
    chat_->Refresh();
}

void MainWindow::SetCaption(const QString& text) {
    formcaption->setText(text);
}

void MainWindow::MoveOptionsFrame(int left, int top) {
    frmOptions->move(left, top);
}

void MainWindow::UnhoverGraphics() {
    imgCloseBtnHover->hide();
    imgMinBtnHover->hide();
    frmOptions->hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A double click on the title text maximises the window, or gives it back its size.
    if (watched == formcaption && event->type() == QEvent::MouseButtonDblClick) {
        drag_.End();
        if (isMaximized()) {
            showNormal();
        } else {
            showMaximized();
        }
        return true;
    }
    // A click on the open Options frame opens the menu, as on its label. It opens at the release, so
    // that the release does not choose an entry of the menu just opened.
    if (watched == frmOptions && event->type() == QEvent::MouseButtonRelease) {
        openOptionsMenu();
        return true;
    }
    // A room file dragged over the chat line is the window's, not text for the line.
    if (watched == txtMessage &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop) &&
        !RoomFileOf(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
        if (event->type() == QEvent::Drop) {
            dropEvent(static_cast<QDropEvent*>(event));
        } else {
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    unloaded_ = true;
    mouseWalkTimer_.stop();
    session_.CloseMainWindow();
    event->accept();
    // A walk that pumps events would otherwise let Qt delete the window under its own key handler.
    if (stageHandlers_ == 0) {
        deleteLater();
    }
}

// The window's own surface, where no label, image or box lies: a press at its edges resizes the
// window, anywhere else drags it; a move puts out the lit buttons and the Options menu.
void MainWindow::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges =
        isMaximized() ? Qt::Edges() : WindowResize::EdgesAt(event->position().toPoint(), size());
    if (edges) {
        resize_.Begin(*this, edges, event->globalPosition());
    } else {
        drag_.Begin(*this, event->globalPosition());
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (resize_.Follow(event->globalPosition()) || drag_.Follow(event->globalPosition())) {
        return;
    }
    const Qt::Edges edges =
        isMaximized() ? Qt::Edges() : WindowResize::EdgesAt(event->position().toPoint(), size());
    if (edges) {
        setCursor(WindowResize::CursorFor(edges));
    } else {
        unsetCursor();
    }
    UnhoverGraphics();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* /*event*/) {
    resize_.End();
    drag_.End();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_.apply(size());
    tellViewSize();
}

void MainWindow::tellViewSize() {
    if (unloaded_ || Picture1 == nullptr) {
        return;
    }
    // On a screen of another display scale, the zoom step stays and its screen pixels change.
    const bool rescaled = Picture1->ratio() != ratio_;
    if (rescaled) {
        const Zoom step = zoomStep();
        ratio_ = Picture1->ratio();
        const ViewFrame& before = session_.view().frame;
        session_.SetZoom(DeviceZoom(step, ratio_), before.width / 2, before.height / 2);
    }
    // The view counts in screen pixels: the whole ones inside the stage's border.
    const QSize area = Picture1->deviceArea().size();
    const ViewFrame& frame = session_.view().frame;
    const bool resized = area.width() != frame.width || area.height() != frame.height;
    if (resized) {
        session_.ResizeView(area.width(), area.height());
    }
    if (resized || rescaled) {
        showView();
    }
}

void MainWindow::showView() {
    drawOverview();
    session_.host().RefreshStage();
    const View& view = session_.view();
    const Zoom step = zoomStep();
    for (QAction* action : zoomActions_->actions()) {
        action->setChecked(!view.wholeRoom && action->data().toInt() == step.num * 100 + step.den);
    }
    wholeRoomAction_->setChecked(view.wholeRoom);
    followAction_->setChecked(view.followOn);
    updateTileOutline();
}

void MainWindow::drawOverview() {
    const View& view = session_.view();
    if (!view.wholeRoom) {
        Picture1->setOverview(QImage());
        return;
    }
    const Room& room = session_.room();
    const SpriteSet& sprites = session_.host().Sprites();
    const std::optional<GridCell> character = CharacterCell(room);
    Picture1->setOverview(OverviewImage(
        view.area, QSize(view.frame.width, view.frame.height),
        [&](Area part) { return RoomPictureMeets(room, sprites, part); },
        [&](Surface& part) { DrawRoomPicture(room, sprites, view.floorTile, part, character); }));
}

void MainWindow::buildOptionsMenu() {
    optionsMenu_ = new QMenu(this);
    optionsMenu_->setObjectName("optionsMenu");
    // An action of the menu whose keys work wherever the window is active, the stage included.
    const auto action = [this](const QString& text, const char* name, QList<QKeySequence> keys = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        optionsMenu_->addAction(a);
        return a;
    };
    const auto middle = [this] {
        return QPoint(session_.view().frame.width / 2, session_.view().frame.height / 2);
    };
    connect(action("Zoom in", "actZoomIn",
                   {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)}),
            &QAction::triggered, this, [this, middle] { stepZoom(1, middle()); });
    connect(action("Zoom out", "actZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}), &QAction::triggered,
            this, [this, middle] { stepZoom(-1, middle()); });
    optionsMenu_->addSeparator();
    zoomActions_ = new QActionGroup(this);
    const char* names[] = {"actZoomQuarter", "actZoomHalf", "actZoom1", "actZoom2", "actZoom3", "actZoom4"};
    const char* texts[] = {"1/4", "1/2", "1\u00d7", "2\u00d7", "3\u00d7", "4\u00d7"};
    for (std::size_t k = 0; k < StageZoomSteps.size(); ++k) {
        const Zoom step = StageZoomSteps[k];
        QList<QKeySequence> keys;
        if (step == Zoom{1, 1}) {
            keys = {QKeySequence(Qt::CTRL | Qt::Key_0)};
        }
        QAction* a = action(QString::fromUtf8(texts[k]), names[k], keys);
        a->setCheckable(true);
        a->setData(step.num * 100 + step.den);
        zoomActions_->addAction(a);
        connect(a, &QAction::triggered, this, [this, step, middle] { setZoomStep(step, middle()); });
    }
    wholeRoomAction_ = action("Whole room", "actWholeRoom");
    wholeRoomAction_->setCheckable(true);
    connect(wholeRoomAction_, &QAction::triggered, this, &MainWindow::showWholeRoom);
    optionsMenu_->addSeparator();
    followAction_ = action("Follow the character", "actFollow");
    followAction_->setCheckable(true);
    connect(followAction_, &QAction::triggered, this, [this](bool on) {
        session_.SetFollow(on);
        showView();
    });
    connect(action("Centre on the character", "actCentre", {QKeySequence(Qt::Key_Home)}), &QAction::triggered,
            this, [this] {
                session_.CentreOnCharacter();
                showView();
            });
    optionsMenu_->addSeparator();
    connect(action("Chat log", "actChatLog"), &QAction::triggered, this, &MainWindow::ShowChatLog);
}

void MainWindow::openOptionsMenu() {
    frmOptions->hide();
    showView();
    optionsMenu_->popup(mapToGlobal(mnuOptions->geometry().bottomLeft()));
}

Zoom MainWindow::zoomStep() const {
    return StepOfDeviceZoom(session_.view().frame.zoom, ratio_).value_or(Zoom{1, 1});
}

void MainWindow::setZoomStep(Zoom step, QPoint at) {
    session_.SetZoom(DeviceZoom(step, Picture1->ratio()), at.x(), at.y());
    panRest_ = QPoint();
    showView();
}

void MainWindow::stepZoom(int steps, QPoint at) {
    if (session_.view().wholeRoom) {
        showWholeRoom(false);
        return;
    }
    setZoomStep(NextZoomStep(zoomStep(), steps), at);
}

void MainWindow::showWholeRoom(bool on) {
    session_.ShowWholeRoom(on);
    showView();
}

void MainWindow::panBy(QPoint by) {
    if (session_.view().wholeRoom) {
        return;
    }
    // Screen pixels as room pixels at the zoom; what a zoom leaves over waits for the next move, so a
    // slow drag still moves the picture.
    const Zoom zoom = session_.view().frame.zoom;
    panRest_ += by * zoom.den;
    const QPoint whole(panRest_.x() / zoom.num, panRest_.y() / zoom.num);
    panRest_ -= whole * zoom.num;
    if (!whole.isNull()) {
        session_.PanBy(whole.x(), whole.y());
        showView();
    }
}

void MainWindow::PlaceFrame(const QRect& frame) {
    // A screen too small for the window's first size makes it smaller, and lets it be so.
    setMinimumSize(minimumSize().boundedTo(frame.size()));
    move(frame.topLeft());
    resize(frame.size() - (frameGeometry().size() - size()));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!RoomFileOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = RoomFileOf(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        emit RoomFileDropped(path);
    }
}

}  // namespace toval
