/*
 * Both sounds go through one helper, which checks the settings and then sends the host a map of
 * arguments without using its answer.
 */
#include "app/training/shot_audio.h"

#include "engine/method_channel.h"

namespace tarvona {
namespace {

void send(const TrainingTimerSettings& settings, const ChannelValue& arguments) {
    // The negated test also stops a NaN volume, which a test for <= 0 would let through.
    if (!settings.shotSound || !(settings.shotVolume > 0)) return;
    static MethodChannel channel("tarvona_system/camera", ChannelSide::application);
    // A host that cannot play the sound changes nothing: the run goes on.
    channel.invokeMethod("playTrainingSound", arguments, [](MethodResponse) {});
}

}  // namespace

void TrainingShotAudio::play(const TrainingTimerSettings& settings) {
    send(settings, ChannelValue::map({{"sound", "shot"}, {"shotProfile", "realistyczny"}, {"volume", settings.shotVolume}}));
}

void TrainingShotAudio::impact(const TrainingTimerSettings& settings, const std::string& sound) {
    // A shot volume of 0.8 sends 0.4 here.
    send(settings, ChannelValue::map({{"sound", sound}, {"volume", settings.shotVolume * 0.5}}));
}

}  // namespace tarvona
