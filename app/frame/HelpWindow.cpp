/*
 * Opens the start page from the docs folder that docsFolder finds, or shows a plain message when
 * there is none.
 */
#include "app/frame/HelpWindow.h"

#include "app/view/TitleFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tamblo {

namespace {

constexpr const char* kStartPage = "editor.md";

// A folder counts only if it has the start page, so an empty docs folder is passed over.
bool holdsDocs(const QString& folder) {
    return QFileInfo::exists(folder + "/" + kStartPage);
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setWindowTitle("Tamblo Help");
    setOpenExternalLinks(true);
    resize(720, 640);
    fitTitle(*this);
    const QString folder = docsFolder();
    if (folder.isEmpty()) {
        setPlainText("The help pages are not installed: no docs folder beside the game data "
                     "or the program.");
        return;
    }
    setSearchPaths({folder});
    setSource(QUrl::fromLocalFile(folder + "/" + kStartPage), QTextDocument::MarkdownResource);
}

// From the working directory /game/bin the data is /game/data and the first candidate /game/docs.
// Links are resolved first, so docs is looked for beside the real data folder.
QString HelpWindow::docsFolder() {
    // The engine reads its data from "../data/" of the working directory.
    const QString beside = QDir::cleanPath(
        QFileInfo(QDir::current().absoluteFilePath("../data")).canonicalFilePath() + "/../docs");
    if (holdsDocs(beside))
        return beside;
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tamblo/docs");
    return holdsDocs(installed) ? installed : QString();
}

} // namespace tamblo
