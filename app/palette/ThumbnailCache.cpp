#include "app/palette/ThumbnailCache.h"

#include "editor/picture/ClassThumbnailKey.h"
#include "editor/world/GameDatabase.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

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
    stop();
    const QString cached = folder();
    const std::filesystem::path data = dataFolder();
    QByteArray jobs;
    for (const Class& wanted : classes) {
        const trelis::MeshClass* meshClass = findClass(wanted.kind, wanted.name);
        if (!meshClass)
            continue;
        const std::string key = trelis::classThumbnailKey(
            wanted.kind == Kind::staticClass ? trelis::ClassThumbnail::Kind::staticClass
                                             : trelis::ClassThumbnail::Kind::thingClass,
            *meshClass, data);
        const QImage picture(cached + "/" + QString::fromStdString(key) + ".png");
        if (!picture.isNull()) {
            if (onReady)
                onReady(wanted.kind, wanted.name, picture);
            continue;
        }
        pending_[{wanted.kind, wanted.name}] = key;
        jobs += QByteArray(wordOf(wanted.kind)) + '\t' + QByteArray::fromStdString(wanted.name) +
                '\t' + QByteArray::fromStdString(key) + '\n';
    }
    if (pending_.empty())
        return;
    if (rendererProgram().isEmpty()) {
        pending_.clear();
        return;
    }
    renderer_ = new QProcess(this);
    renderer_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(renderer_, &QProcess::readyReadStandardOutput, this, [this] { readAnswers(); });
    connect(renderer_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        readAnswers();
        rendererEnded(status == QProcess::CrashExit
                          ? "the thumbnail renderer crashed"
                          : "the thumbnail renderer ended (status " + std::to_string(code) + ")");
    });
    connect(renderer_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            rendererEnded("the thumbnail renderer cannot be started: " +
                          renderer_->errorString().toStdString());
    });
    renderer_->start(rendererProgram(),
                     {"--render-thumbnails", cached, "--data", QString::fromStdString(data)});
    renderer_->write(jobs);
    renderer_->closeWriteChannel();
}

void ThumbnailCache::readAnswers() {
    while (renderer_ && renderer_->canReadLine())
        answer(QString::fromUtf8(renderer_->readLine()).chopped(1));
}

void ThumbnailCache::answer(const QString& line) {
    const QStringList fields = line.split('\t');
    if (fields.value(0) == "stopped") {
        rendererEnded(fields.value(1).toStdString());
        return;
    }
    if (fields.size() < 3)
        return;
    const Kind kind = fields[1] == "static" ? Kind::staticClass : Kind::thingClass;
    const auto found = pending_.find({kind, fields[2].toStdString()});
    if (found == pending_.end())
        return;
    const auto [which, key] = *found;
    pending_.erase(found);
    if (fields[0] == "done") {
        const QImage picture(folder() + "/" + QString::fromStdString(key) + ".png");
        if (picture.isNull()) {
            if (onFailed)
                onFailed(which.first, which.second, "its picture cannot be read");
        } else if (onReady) {
            onReady(which.first, which.second, picture);
        }
    } else if (onFailed) {
        onFailed(which.first, which.second, fields.value(3).toStdString());
    }
}

void ThumbnailCache::rendererEnded(const std::string& why) {
    const auto waiting = std::exchange(pending_, {});
    if (onFailed) {
        for (const auto& [which, key] : waiting)
            onFailed(which.first, which.second, why);
    }
}

void ThumbnailCache::stop() {
    pending_.clear();
    if (!renderer_)
        return;
    renderer_->disconnect(this);
    renderer_->kill();
    renderer_->waitForFinished(2000);
    delete renderer_;
    renderer_ = nullptr;
}

} // namespace tamblo
