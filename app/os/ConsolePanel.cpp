/*
 * Turns a stream of bytes into lines of text. write() collects input in pending_ and moves each
 * finished line to the panel.
 */
#include "app/os/ConsolePanel.h"

#include <QFontDatabase>

namespace tamblo {

namespace {

constexpr int kMaximumLines = 5000;

} // namespace

ConsolePanel::ConsolePanel(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Beyond this count Qt drops the oldest lines, which bounds the memory used.
    setMaximumBlockCount(kMaximumLines);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void ConsolePanel::write(std::string_view bytes) {
    pending_ += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    qsizetype end = pending_.indexOf('\n');
    while (end >= 0) {
        // For example, "ab\r\ncd" shows "ab" and leaves "cd" pending.
        QString line = pending_.left(end);
        if (line.endsWith('\r'))
            line.chop(1);
        appendPlainText(line);
        pending_.remove(0, end + 1);
        end = pending_.indexOf('\n');
    }
}

} // namespace tamblo
