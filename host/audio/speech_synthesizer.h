#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_player.h"
#include "host/audio/speaker.h"

namespace tarvona::host {

// A speech synthesizer over espeak-ng. The engine is one per process and is
// driven only from the serial queue "tarvona.speech"; text reaches it through
// its API as plain UTF-8 text (never as markup or phoneme input). Speech is
// synthesised whole at 22050 Hz mono and then played on the sound output.
// The voice that a speech sets stays for the next one.
class SpeechSynthesizer : public Speaker {
public:
    explicit SpeechSynthesizer(AudioOutput& output);
    ~SpeechSynthesizer() override;
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    // The voice for loweredProfile is chosen by chooseSpeechVoice; the current
    // voice stays when it names none. volume is a linear gain. A text beyond
    // speechTextLimit characters is cut to its first words (boundedSpeechText)
    // and the cut is logged.
    void speak(const std::string& text, const std::string& loweredProfile, int wordsPerMinute, float volume) override;
    // Main thread. Cuts off the speech in progress.
    void stopSpeaking();
    // Main thread: a synthesised speech plays.
    bool isSpeaking() const { return _player && _player->isPlaying(); }

    // Blocking, for tests and diagnostics: the identifiers of the installed
    // voices in the engine's order, and the identifier of the current voice
    // ("" while the engine's default voice is used). Empty without espeak-ng data.
    std::vector<std::string> voiceIdentifiers() const;
    std::string currentVoice() const;

private:
    struct Session;
    void play(std::shared_ptr<const AudioClip> clip, float volume);

    AudioOutput& _output;
    std::shared_ptr<Session> _session;
    std::unique_ptr<AudioPlayer> _player;
    std::shared_ptr<SpeechSynthesizer*> _self = std::make_shared<SpeechSynthesizer*>(this);
};

}  // namespace tarvona::host
