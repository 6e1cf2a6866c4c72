#pragma once

#include <list>
#include <map>
#include <memory>

#include "engine/method_channel.h"
#include "host/audio/audio_player.h"
#include "host/audio/core/system_sound_clips.h"
#include "host/audio/speaker.h"

namespace tarvona::host {

// The camera channel's "playTrainingSound" and "speakCommand": shot, hit,
// miss, start and end sounds of a run, and spoken commands. The camera bridge
// dispatches the two methods here. Main thread only.
class TrainingSounds {
public:
    static constexpr int speechWordsPerMinute = 178;

    TrainingSounds(AudioOutput& output, Speaker& speech);
    TrainingSounds(const TrainingSounds&) = delete;
    TrainingSounds& operator=(const TrainingSounds&) = delete;

    // Plays on a later turn of the main thread and then answers true, also when
    // the sound could not be played.
    void playTrainingSound(const MethodCall& call, std::shared_ptr<MethodResult> result);
    // Starts speaking on a later turn of the main thread and answers true then
    // (not when the speech ends); false when these sounds are gone by then.
    void speakCommand(const MethodCall& call, std::shared_ptr<MethodResult> result);

    // The players of the sounds that play now, for tests.
    std::size_t playingShots() const { return _shots.size(); }
    const AudioPlayer* systemSound(SystemSound sound) const;

private:
    void playShot(const std::string& loweredProfile, float volume);
    void playSystemSound(SystemSound sound, float volume);

    AudioOutput& _output;
    Speaker& _speech;
    std::list<std::shared_ptr<AudioPlayer>> _shots;
    std::map<SystemSound, std::unique_ptr<AudioPlayer>> _systemSounds;
    std::shared_ptr<TrainingSounds*> _self = std::make_shared<TrainingSounds*>(this);
};

}  // namespace tarvona::host
