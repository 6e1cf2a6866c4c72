/*
 * Plays the generated sounds of a training run and passes spoken commands on to the Speaker. Both
 * entry points read their arguments at once and do the work in a task posted to the main thread,
 * which holds only a weak reference to this object. Shots get a new player each and may overlap,
 * while a system sound keeps one player that is made on first use and kept.
 */
#include "host/audio/training_sounds.h"

#include <QString>

#include "engine/core/letter_case.h"
#include "engine/main_thread.h"
#include "host/audio/core/shot_clip.h"
#include "host/audio/core/wav_clip.h"
#include "host/call_arguments.h"

namespace tarvona::host {

TrainingSounds::TrainingSounds(AudioOutput& output, Speaker& speech) : _output(output), _speech(speech) {}

void TrainingSounds::playTrainingSound(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    const CallArguments arguments(call.arguments);
    const std::string sound = arguments.text("sound") ? *arguments.text("sound") : "start";
    std::weak_ptr<TrainingSounds*> self = _self;
    if (sound == "shot") {
        // The profile is folded to one letter case before the lookup; without one, the default
        // name is used.
        const std::string* givenProfile = arguments.text("shotProfile");
        const std::string profile = foldedText(givenProfile ? *givenProfile : "realistyczny");
        const float volume = arguments.volume("volume", 0.7f);
        postToMainThread([self, profile, volume, result] {
            if (auto sounds = self.lock()) (*sounds)->playShot(profile, volume);
            // Answered outside the check, so the caller gets its answer even when this object is
            // already gone.
            result->success(true);
        });
        return;
    }
    const SystemSound systemSound = systemSoundForTraining(sound);
    const float volume = arguments.volume("volume", 1.0f);
    postToMainThread([self, systemSound, volume, result] {
        if (auto sounds = self.lock()) (*sounds)->playSystemSound(systemSound, volume);
        result->success(true);
    });
}

void TrainingSounds::playShot(const std::string& loweredProfile, float volume) {
    std::string error;
    std::shared_ptr<AudioPlayer> shot = AudioPlayer::fromData(_output, wavClip(shotSamples(shotProfileFor(loweredProfile))), error);
    if (!shot) return;
    shot->setVolume(volume);
    shot->stop();
    // A shot that does not start is never added to _shots, where no end would come to remove it.
    if (!shot->play()) return;
    // Each shot plays to its end beside the earlier ones, then is let go.
    std::weak_ptr<TrainingSounds*> self = _self;
    // The callback belongs to the player, so holding it strongly here would make a cycle that
    // never frees it.
    std::weak_ptr<AudioPlayer> weakShot = shot;
    shot->setFinished([self, weakShot](bool) {
        postToMainThread([self, weakShot] {
            auto sounds = self.lock();
            auto finished = weakShot.lock();
            if (sounds && finished) (*sounds)->_shots.remove(finished);
        });
    });
    // The list keeps the shot alive while it plays. A posted removal cannot run before this line,
    // because both run on the main thread.
    _shots.push_back(std::move(shot));
}

void TrainingSounds::playSystemSound(SystemSound sound, float volume) {
    // Creates an empty entry for a sound not used before. If making the player fails, the entry
    // stays null and the next request tries again.
    std::unique_ptr<AudioPlayer>& player = _systemSounds[sound];
    if (!player) {
        std::string error;
        player = AudioPlayer::fromData(_output, wavClip(systemSoundSamples(sound)), error);
        if (!player) return;
    }
    // Like a named alert sound: one instance per name; starting it while it
    // still plays changes its volume and lets it play on.
    player->setVolume(volume);
    player->play();
}

const AudioPlayer* TrainingSounds::systemSound(SystemSound sound) const {
    // Uses find because operator[] would add an entry; the result is also null for an entry whose
    // player could not be made.
    auto found = _systemSounds.find(sound);
    return found == _systemSounds.end() ? nullptr : found->second.get();
}

void TrainingSounds::speakCommand(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    const CallArguments arguments(call.arguments);
    std::string text;
    // Trimming first means that a text of nothing but spaces also falls back to the default
    // phrase.
    if (const std::string* given = arguments.text("text")) text = QString::fromStdString(*given).trimmed().toStdString();
    if (text.empty()) text = "Strzelec gotów?";
    const std::string* givenProfile = arguments.text("voiceProfile");
    const std::string profile = foldedText(givenProfile ? *givenProfile : "żeńsk");
    std::weak_ptr<TrainingSounds*> self = _self;
    postToMainThread([self, text, profile, result] {
        auto sounds = self.lock();
        if (!sounds) {
            result->success(false);
            return;
        }
        (*sounds)->_speech.speak(text, profile, speechWordsPerMinute, 1.0f);
        result->success(true);
    });
}

}  // namespace tarvona::host
