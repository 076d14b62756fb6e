/*
 * Turns a list of classes into pictures: those on disk are handed over during the request itself,
 * the rest become a queue that a child process works through. Jobs go to the child's standard
 * input as tab separated lines, answers come back on its standard output, and the pictures
 * themselves pass through the cache folder. The queue is the shared state: an answer takes its job
 * out, and what is left when the child ends decides whether a class fails and a new child starts.
 */
#include "app/palette/ThumbnailCache.h"

#include "editor/picture/ClassThumbnailKey.h"
#include "editor/world/GameDatabase.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace tamblo {

namespace {

QString& rendererProgram() {
    static QString program;
    return program;
}

const char* wordOf(ThumbnailCache::Kind kind) {
    return kind == ThumbnailCache::Kind::staticClass ? "static" : "thing";
}

const trelis::MeshClass* findClass(ThumbnailCache::Kind kind, const std::string& name) {
    const trelis::GameDefinitions& definitions = trelis::GameDatabase::instance().definitions();
    if (kind == ThumbnailCache::Kind::staticClass)
        return definitions.findStaticClass(name);
    return definitions.findThingClass(name);
}

// The folder the engine reads: "../data/" of the working directory.
std::filesystem::path dataFolder() {
    return std::filesystem::weakly_canonical(std::filesystem::current_path() / ".." / "data");
}

} // namespace

ThumbnailCache::ThumbnailCache(QObject* parent) : QObject(parent) {}

ThumbnailCache::~ThumbnailCache() {
    stop();
}

void ThumbnailCache::setRendererProgram(const QString& program) {
    rendererProgram() = program;
}

QString ThumbnailCache::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           "/tamblo/thumbnails";
}

void ThumbnailCache::request(const std::vector<Class>& classes) {
    // Emptying the queue and ending the old renderer first keeps answers to an earlier request
    // from being matched against the new jobs.
    stop();
    const QString cached = folder();
    const std::filesystem::path data = dataFolder();
    for (const Class& wanted : classes) {
        const trelis::MeshClass* meshClass = findClass(wanted.kind, wanted.name);
        if (!meshClass)
            continue;
        const std::string key = trelis::classThumbnailKey(
            wanted.kind == Kind::staticClass ? trelis::ClassThumbnail::Kind::staticClass
                                             : trelis::ClassThumbnail::Kind::thingClass,
            *meshClass, data);
        const QImage picture(cached + "/" + QString::fromStdString(key) + ".png");
        if (picture.isNull())
            pending_.push_back({wanted, key});
        else if (onReady)
            onReady(wanted.kind, wanted.name, picture);
    }
    // With no program to draw them, the uncached classes get neither callback, and busy() must not
    // stay true for them.
    if (rendererProgram().isEmpty())
        pending_.clear();
    if (!pending_.empty())
        startRenderer();
}

void ThumbnailCache::startRenderer() {
    renderer_ = new QProcess(this);
    renderer_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(renderer_, &QProcess::readyReadStandardOutput, this, [this] { readAnswers(); });
    connect(renderer_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // The last lines may still be unread when the process ends; taking them in first keeps an
        // answered class from being blamed for the end.
        readAnswers();
        rendererEnded(status == QProcess::CrashExit ? "the thumbnail renderer crashed drawing it"
                                                    : "the thumbnail renderer ended (status " +
                                                          std::to_string(code) + ") drawing it");
    });
    // A process that never started sends no finished signal, so its jobs fail here. A crash is
    // reported here too, but finished follows it and deals with it.
    connect(renderer_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failAll("the thumbnail renderer cannot be started: " +
                    renderer_->errorString().toStdString());
    });
    QByteArray jobs;
    for (const Pending& job : pending_)
        jobs += QByteArray(wordOf(job.wanted.kind)) + '\t' +
                QByteArray::fromStdString(job.wanted.name) + '\t' +
                QByteArray::fromStdString(job.key) + '\n';
    renderer_->start(rendererProgram(), {"--render-thumbnails", folder(), "--data",
                                         QString::fromStdString(dataFolder().string())});
    renderer_->write(jobs);
    // End of input ends the renderer's read loop, so it exits after the last job.
    renderer_->closeWriteChannel();
}

void ThumbnailCache::readAnswers() {
    while (renderer_ && renderer_->canReadLine())
        answer(QString::fromUtf8(renderer_->readLine()).chopped(1));
}

void ThumbnailCache::answer(const QString& line) {
    const QStringList fields = line.split('\t');
    if (fields.value(0) == "stopped") {
        failAll(fields.value(1).toStdString());
        return;
    }
    if (fields.size() < 3)
        return;
    const Kind kind = fields[1] == "static" ? Kind::staticClass : Kind::thingClass;
    const std::string name = fields[2].toStdString();
    // An answer carries no key, so its job is found by kind and name together: a static and a
    // thing may share a name.
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& job) {
        return job.wanted.kind == kind && job.wanted.name == name;
    });
    if (found == pending_.end())
        return;
    // Copied and erased before the callback runs, so busy() is already false when the last class
    // is handed over.
    const Pending job = *found;
    pending_.erase(found);
    if (fields[0] == "done") {
        const QImage picture(folder() + "/" + QString::fromStdString(job.key) + ".png");
        if (picture.isNull()) {
            if (onFailed)
                onFailed(kind, name, "its picture cannot be read");
        } else if (onReady) {
            onReady(kind, name, picture);
        }
    } else if (onFailed) {
        onFailed(kind, name, fields.value(3).toStdString());
    }
}

void ThumbnailCache::rendererEnded(const std::string& why) {
    // This runs inside the process's own finished signal, so the object may only be deleted later.
    renderer_->deleteLater();
    renderer_ = nullptr;
    if (pending_.empty())
        return;
    // It draws in the order asked and answers each class at once: it ended on the first one
    // unanswered. The others are drawn by a new renderer.
    const Class culprit = pending_.front().wanted;
    // With A, B and C asked for and a crash after A's answer, B fails and C goes to the next
    // renderer. Each restart has one job fewer, so the restarts come to an end.
    pending_.erase(pending_.begin());
    if (onFailed)
        onFailed(culprit.kind, culprit.name, why);
    if (!pending_.empty())
        startRenderer();
}

void ThumbnailCache::failAll(const std::string& why) {
    // The queue is emptied before the callbacks, so the finished signal that follows a "stopped"
    // answer finds no class left to blame.
    const std::vector<Pending> waiting = std::exchange(pending_, {});
    if (onFailed) {
        for (const Pending& job : waiting)
            onFailed(job.wanted.kind, job.wanted.name, why);
    }
}

void ThumbnailCache::stop() {
    pending_.clear();
    if (!renderer_)
        return;
    // Disconnected before the kill, or the finished signal would call rendererEnded(), which
    // clears renderer_ while it is still used below.
    renderer_->disconnect(this);
    renderer_->kill();
    renderer_->waitForFinished(2000);
    delete renderer_;
    renderer_ = nullptr;
}

} // namespace tamblo
