#pragma once

#include "app/palette/ClassPalette.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QProcess;

namespace tamblo {

// The palette's class thumbnails, cached on disk in $XDG_CACHE_HOME/tamblo/thumbnails
// (~/.cache/tamblo/thumbnails) under each class's key (classThumbnailKey: a hash of its
// definition and the contents of its mesh, texture and effect files, so a changed file
// gives a new key and its picture is drawn again). A request hands the cached pictures over
// at once; the others are drawn by the renderer (the editor run with "--render-thumbnails",
// see renderThumbnails) in the background and handed over one by one as they are written.
// A renderer that crashes fails the class it was drawing; a new one draws the rest.
class ThumbnailCache final : public QObject {
public:
    using Kind = ClassPalette::Kind;
    struct Class {
        Kind kind;
        std::string name;
    };

    explicit ThumbnailCache(QObject* parent = nullptr);
    // Stops the renderer.
    ~ThumbnailCache() override;
    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    // The program that draws the thumbnails (the editor itself, set at start); without one
    // nothing is drawn and the palette shows names only.
    static void setRendererProgram(const QString& program);
    static QString folder();

    // The thumbnails of these classes of the game database's definitions (classes it does
    // not hold are left out), in place of any earlier request: a renderer still drawing for
    // one is stopped.
    void request(const std::vector<Class>& classes);
    // Whether pictures are still being drawn.
    bool busy() const { return !pending_.empty(); }

    std::function<void(Kind, const std::string&, const QImage&)> onReady;
    std::function<void(Kind, const std::string&, const std::string& why)> onFailed;

private:
    struct Pending {
        Class wanted;
        std::string key;
    };

    // Runs the renderer on the classes waiting, in their order.
    void startRenderer();
    void readAnswers();
    void answer(const QString& line);
    // The renderer ended before answering every class: the first one waiting fails with the
    // reason, the others go to a new renderer.
    void rendererEnded(const std::string& why);
    // Every class still waiting fails with the reason.
    void failAll(const std::string& why);
    void stop();

    QProcess* renderer_ = nullptr;
    std::vector<Pending> pending_;
};

} // namespace tamblo
