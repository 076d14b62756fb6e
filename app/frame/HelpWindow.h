#pragma once

#include <QString>
#include <QTextBrowser>

namespace tamblo {

// The editor's help: the documentation pages shipped with the program, shown
// from the editor's guide ("editor.md"), whose links lead to the other pages.
class HelpWindow final : public QTextBrowser {
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The folder of the pages: "docs" beside the game data folder in use (the
    // source tree and the installed tree both keep it there), else the
    // installed one beside the program; empty when neither exists.
    static QString docsFolder();
};

} // namespace tamblo
