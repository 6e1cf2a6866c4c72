// tvs-scene-frame: one frame of an animated scene, drawn without its shell.
//
//   tvs-scene-frame --scene NAME --size WxH --seconds S [--seed N] [--demo] [--static] [--language pl|en] OUT.png
//
// Makes the scene's model, loads the pictures its painters read, gives the start
// signal and advances the model in steps of 1/60 s for S seconds (0 to 600), then
// paints the backdrop (the scene's picture, or a dark fill when it cannot be read)
// and the targets layer into a PNG of W × H pixels (16 to 8192 each). --seed N
// seeds the model's generator (default 1), --demo runs the scene's demonstration,
// which shoots by itself, and --static switches the scene's motion off. Words
// painted in the scene are Polish unless --language en is given; the choice is
// kept in a temporary home, never the caller's. --help
// lists the scenes. Runs offscreen unless QT_QPA_PLATFORM is set. Exits 0 when
// the PNG is written, 1 when it cannot be written, 2 on a bad argument.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/l10n/app_language.h"
#include "app/scene/arena_model.h"
#include "app/training/target_picture.h"
#include "engine/core/checked_convert.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace {

using namespace tarvona;

constexpr double frameSeconds = 1.0 / 60;
constexpr double longestRun = 600;

struct Request {
    const SceneFrameEntry* scene = nullptr;
    QSize size;
    double seconds = 0;
    SceneFrameOptions options;
    QString languageCode = QStringLiteral("pl");
    QString output;
};

std::string sceneNames() {
    std::string names;
    for (const SceneFrameEntry& entry : sceneFrames()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: tvs-scene-frame --scene NAME --size WxH --seconds S [--seed N] [--demo] [--static] [--language pl|en] "
                 "OUT.png\n"
                 "scenes: %s\n",
                 sceneNames().c_str());
}

// The request, or the line that says what is wrong with the arguments.
std::optional<Request> parse(const QStringList& arguments, std::string& error) {
    Request request;
    bool hasSize = false, hasSeconds = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (argument == QLatin1String("--demo")) {
            request.options.demonstration = true;
        } else if (argument == QLatin1String("--static")) {
            request.options.fixedPaths = true;
        } else if (argument == QLatin1String("--scene")) {
            const auto name = value();
            for (const SceneFrameEntry& entry : sceneFrames()) {
                if (name && name->toStdString() == entry.name) request.scene = &entry;
            }
            if (!request.scene) {
                error = "unknown scene; the scenes are " + sceneNames();
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--size")) {
            const QStringList parts = value().value_or(QString()).split(QLatin1Char('x'));
            bool wide = false, tall = false;
            const int width = parts.size() == 2 ? parts[0].toInt(&wide) : 0;
            const int height = parts.size() == 2 ? parts[1].toInt(&tall) : 0;
            if (!wide || !tall || width < 16 || height < 16 || width > 8192 || height > 8192) {
                error = "--size takes WxH, each from 16 to 8192";
                return std::nullopt;
            }
            request.size = QSize(width, height);
            hasSize = true;
        } else if (argument == QLatin1String("--seconds")) {
            bool number = false;
            request.seconds = value().value_or(QString()).toDouble(&number);
            if (!number || !(request.seconds >= 0 && request.seconds <= longestRun)) {
                error = "--seconds takes a number from 0 to 600";
                return std::nullopt;
            }
            hasSeconds = true;
        } else if (argument == QLatin1String("--language")) {
            request.languageCode = value().value_or(QString());
            if (request.languageCode != QLatin1String("pl") && request.languageCode != QLatin1String("en")) {
                error = "--language takes pl or en";
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--seed")) {
            bool number = false;
            request.options.seed = value().value_or(QString()).toULongLong(&number);
            if (!number) {
                error = "--seed takes a whole number from 0";
                return std::nullopt;
            }
        } else if (argument.startsWith(QLatin1String("--")) || !request.output.isEmpty()) {
            error = "unknown argument " + argument.toStdString();
            return std::nullopt;
        } else {
            request.output = argument;
        }
    }
    if (!request.scene || !hasSize || !hasSeconds || request.output.isEmpty()) {
        error = "--scene, --size, --seconds and OUT.png are required";
        return std::nullopt;
    }
    return request;
}

// Selects the language in a temporary home, so that the caller's stored choice stays.
bool chooseLanguage(const QString& languageCode, const QTemporaryDir& home) {
    if (!home.isValid()) return false;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("USERPROFILE");
    bool stored = false;
    AppLanguage::choose(languageCode, [&stored](bool) { stored = true; });
    while (!stored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

QImage render(const Request& request) {
    const std::unique_ptr<SceneFrame> scene = request.scene->make(request.options);
    loadScenePictures(scene->picturesToLoad());
    const QImage backdrop = scene->backdropPicture().empty() ? QImage() : assetPicture(scene->backdropPicture());

    ArenaModel& model = scene->model();
    ArenaResetOptions start{.awaitSignal = true, .demonstration = request.options.demonstration};
    if (request.options.fixedPaths) start.motion = false;
    model.reset(start);
    model.beginOnSignal();
    const QSizeF size(request.size);
    const Size sceneSize{size.width(), size.height()};
    const long long steps = clampRound<long long>(request.seconds / frameSeconds);
    for (long long step = 0; step < steps; ++step) model.advance(sceneSize, frameSeconds);

    QImage frame(request.size, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&frame);
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    scene->paintBackdrop(canvas, size, backdrop);
    scene->paintTargets(canvas, size);
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QLatin1String("--help"))) {
        printUsage(stdout);
        return 0;
    }
    std::string error;
    const std::optional<Request> request = parse(arguments, error);
    if (!request) {
        std::fprintf(stderr, "tvs-scene-frame: %s\n", error.c_str());
        printUsage(stderr);
        return 2;
    }
    const QTemporaryDir home;
    if (!chooseLanguage(request->languageCode, home)) {
        std::fprintf(stderr, "tvs-scene-frame: cannot make a temporary home\n");
        return 1;
    }
    if (!render(*request).save(request->output, "PNG")) {
        std::fprintf(stderr, "tvs-scene-frame: cannot write %s\n", qPrintable(request->output));
        return 1;
    }
    return 0;
}
