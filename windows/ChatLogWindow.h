#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

#include "Chat.h"

class QPlainTextEdit;
class QPushButton;

namespace toval {

// The chat log window: every line said in this run, one a row as time, name and text, the newest at
// the bottom, at most the log's last ChatLogLimit lines. The rows can be selected and copied, and
// "Save log…" writes them as a UTF-8 text file.
class ChatLogWindow : public QWidget {
    Q_OBJECT
public:
    ChatLogWindow(const Chat& chat, QWidget* parent);

    // Adds the lines said since the last call.
    void Refresh();
    // The rows as the window lists them, each ending with a line end: the text "Save log…" writes.
    QString LogText() const;
    // Writes LogText() to `path`; the reason it could not, or an empty text.
    QString SaveTo(const QString& path) const;

private:
    // Asks for a file and saves the log there, or says why it could not.
    void saveLog();

    const Chat& chat_;
    std::uint64_t shown_ = 0;  // lines said that the list holds or has let go
    QPlainTextEdit* list_ = nullptr;
    QPushButton* save_ = nullptr;
};

// A row of the chat log: "14:02:07  Name: text".
QString ChatLogRow(const ChatLine& line);

}  // namespace toval
