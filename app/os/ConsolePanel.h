#pragma once

#include <QPlainTextEdit>

#include <string_view>

namespace tamblo {

// The editor's console: a read-only text panel that shows the log lines the
// engine's console channels write, newest at the bottom.
class ConsolePanel final : public QPlainTextEdit {
public:
    explicit ConsolePanel(QWidget* parent = nullptr);
    // Appends bytes as they come; a line shows once its line end arrives.
    void write(std::string_view bytes);

private:
    QString pending_;
};

} // namespace tamblo
