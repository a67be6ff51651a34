/*
 * Shows the chat's log as rows of text and saves it to a file. Refresh compares the chat's running
 * count of lines said with shown_ and appends the difference, so new lines appear only once it is
 * called again. Saving builds its text from the chat's log, not from the list, so it also holds
 * lines not yet listed. The chat is held by reference and must outlive the window.
 */
#include "ChatLogWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ChatTime.h"
#include "CheckedFile.h"

namespace toval {

namespace {

QString qstring(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString ChatLogRow(const ChatLine& line) {
    // One arg call fills all three places at once, so a "%1" typed in a name or a text stays as
    // typed.
    return QStringLiteral("%1  %2: %3")
        .arg(ChatTimeOf(line.at).toString(QStringLiteral("HH:mm:ss")), qstring(line.name),
             qstring(line.text));
}

ChatLogWindow::ChatLogWindow(const Chat& chat, QWidget* parent) : QWidget(parent, Qt::Window), chat_(chat) {
    setObjectName("frmChatLog");
    setWindowTitle(QStringLiteral("Chat log"));
    resize(480, 320);
    list_ = new QPlainTextEdit(this);
    list_->setObjectName("lstChatLog");
    list_->setReadOnly(true);
    list_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    list_->setMaximumBlockCount(static_cast<int>(ChatLogLimit));
    list_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    save_ = new QPushButton(QStringLiteral("Save log…"), this);
    save_->setObjectName("cmdSaveLog");
    connect(save_, &QPushButton::clicked, this, &ChatLogWindow::saveLog);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    Refresh();
}

void ChatLogWindow::Refresh() {
    const std::uint64_t said = chat_.linesSaid();
    if (said == shown_) {
        return;
    }
    // Only the lines said since the last call, of which the log keeps the last ChatLogLimit.
    const std::size_t fresh =
        static_cast<std::size_t>(std::min<std::uint64_t>(said - shown_, chat_.log().size()));
    QStringList rows;
    // With shown_ at 5 and 8 lines said, fresh is 3 and the loop starts three from the end; if the
    // log held only 2, it would start at its beginning.
    for (auto line = chat_.log().end() - static_cast<std::ptrdiff_t>(fresh); line != chat_.log().end();
         ++line) {
        rows.append(ChatLogRow(*line));
    }
    shown_ = said;
    // appendPlainText starts a new paragraph itself, so the rows are joined without a line end
    // after the last, which would add an empty row.
    list_->appendPlainText(rows.join(QLatin1Char('\n')));
    list_->moveCursor(QTextCursor::End);
    list_->ensureCursorVisible();
}

QString ChatLogWindow::LogText() const {
    QString text;
    for (const ChatLine& line : chat_.log()) {
        text += ChatLogRow(line) + QLatin1Char('\n');
    }
    return text;
}

QString ChatLogWindow::SaveTo(const QString& path) const {
    // Whole or not at all, through the same checked writer as room files.
    const QString reason = WriteFileQt(path, LogText().toUtf8());
    return reason.isEmpty() ? QString()
                            : QStringLiteral("Cannot save the chat log to %1: %2").arg(path, reason);
}

void ChatLogWindow::saveLog() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save log"), QStringLiteral("chat-log.txt"),
                                     QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    if (const QString error = SaveTo(path); !error.isEmpty()) {
        QMessageBox::warning(this, QString(), error);
    }
}

}  // namespace toval
