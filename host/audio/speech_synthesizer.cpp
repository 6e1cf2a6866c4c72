/*
 * Turns text into speech with espeak-ng and plays the result through an AudioPlayer. speak()
 * raises the session's generation through stopSpeaking(), then queues a task that picks a voice,
 * synthesises the whole text and posts the clip to the main thread, where play() starts it. The
 * task compares the generation it captured with the current one before it starts, during synthesis
 * and again before playing, so a newer speech or a stop makes an older one drop out. The engine is
 * shared by the whole process, while the voice last chosen is kept for each synthesizer in its
 * Session.
 */
#include "host/audio/speech_synthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <iterator>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/main_thread.h"
#include "engine/serial_queue.h"
#include "host/audio/core/speech_text.h"
#include "host/audio/core/voice_choice.h"

namespace tarvona::host {

namespace {

// A male voice for each language of the trainer: espeak-ng's own voice of the
// language with a male variant, which espeak-ng does not list by itself.
struct MaleVoice {
    std::string_view language;  // as espeak-ng lists the base voice
    std::string_view name;
};
constexpr MaleVoice maleVoices[] = {{"pl", "Polish (male)"}, {"en-us", "English (America, male)"}};
// Appended to the base voice's identifier, so a base file "x/pl" is requested as "x/pl+m3".
constexpr std::string_view maleVariant = "+m3";

// The process's espeak-ng engine. Every member but queue() is used on the
// speech queue only.
class SpeechEngine {
public:
    static SpeechEngine& instance() {
        static SpeechEngine engine;
        return engine;
    }

    SerialQueue& queue() { return _queue; }

    ~SpeechEngine() {
        // Terminating inside sync keeps this call on the speech queue like the other engine calls,
        // and the destructor waits for it before the members go. The rate is positive only after a
        // successful start.
        _queue.sync([this] {
            if (_sampleRate > 0) espeak_Terminate();
        });
    }

    // Speech queue. Initialises espeak-ng on first use; false when it cannot.
    bool ready() {
        // Set before the attempt, so a failure is remembered: later calls return false without
        // another attempt or log line.
        if (!_tried) {
            _tried = true;
            // With synchronous output espeak-ng plays nothing itself and hands the samples to the
            // callback. The result is the sample rate in Hz, or a negative value on failure; the
            // last option makes it return that error rather than end the process.
            _sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
            if (_sampleRate <= 0) {
                logLine("speech unavailable: espeak-ng did not initialise");
                return false;
            }
            espeak_SetSynthCallback(&SpeechEngine::receive);
            // Variants and MBROLA voices are not listed: every listed voice loads.
            const espeak_VOICE** voices = espeak_ListVoices(nullptr);
            // Runs parallel to maleVoices; an entry stays empty when the base voice of its
            // language is not listed.
            std::vector<std::string> maleFiles(std::size(maleVoices));
            for (int i = 0; voices && voices[i]; ++i) {
                const espeak_VOICE* voice = voices[i];
                if (!voice->name || !voice->languages || !voice->identifier) continue;
                // The languages field begins with a priority byte, which + 1 skips to reach the
                // first language name. _identifiers and _files grow together, so an index chosen
                // in one is valid in the other.
                _identifiers.push_back(speechVoiceIdentifier(voice->languages + 1, voice->name));
                _files.push_back(voice->identifier);
                for (std::size_t m = 0; m < std::size(maleVoices); ++m) {
                    if (maleVoices[m].language == voice->languages + 1) maleFiles[m] = voice->identifier;
                }
            }
            for (std::size_t m = 0; m < std::size(maleVoices); ++m) {
                if (maleFiles[m].empty()) continue;
                _identifiers.push_back(speechVoiceIdentifier(maleVoices[m].language, maleVoices[m].name));
                _files.push_back(maleFiles[m] + std::string(maleVariant));
            }
        }
        return _sampleRate > 0;
    }

    int sampleRate() const { return _sampleRate; }
    const std::vector<std::string>& identifiers() const { return _identifiers; }
    const std::string& file(std::size_t index) const { return _files[index]; }

    // Synthesises text with the voice file (empty: the default voice); nothing
    // when cut off (cutOff turned true) or failed.
    std::optional<std::vector<float>> synthesize(const std::string& text, const std::string& voiceFile, int wordsPerMinute,
                                                 const std::atomic<std::uint64_t>& generation, std::uint64_t expected) {
        // Set again for each speech, because synthesizers with different voices share this one
        // engine.
        if (espeak_SetVoiceByName(voiceFile.empty() ? "en" : voiceFile.c_str()) != EE_OK) return std::nullopt;
        espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
        // Synthesis stays at the normal level of 100; the volume asked for is applied later by the
        // player. The final 0 in both calls makes the value absolute, not relative.
        espeak_SetParameter(espeakVOLUME, 100, 0);
        // The job lives on this stack frame. That works because espeak_Synth returns only when
        // synthesis is over, and _job is cleared right after.
        Job job{&generation, expected, {}};
        _job = &job;
        const espeak_ERROR status =
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        _job = nullptr;
        // The generation is checked once more because a synthesis that was cut off may have left
        // only part of its samples.
        if (status != EE_OK || generation.load() != expected) return std::nullopt;
        return std::move(job.samples);
    }

private:
    struct Job {
        const std::atomic<std::uint64_t>* generation;
        std::uint64_t expected;
        std::vector<float> samples;
    };

    SpeechEngine() : _queue("tarvona.speech") {}

    // espeak-ng's callback, on the speech queue: collects samples; a non-zero
    // answer stops the synthesis when a newer speech has been asked for.
    static int receive(short* samples, int count, espeak_EVENT*) {
        Job* job = instance()._job;
        if (!job) return 1;
        // espeak-ng passes null samples to mark the end. Dividing by 32768 maps 16-bit values to
        // -1 up to just below 1, for example 16384 to 0.5.
        for (int i = 0; samples && i < count; ++i) job->samples.push_back(static_cast<float>(samples[i]) / 32768.0f);
        return job->generation->load() == job->expected ? 0 : 1;
    }

    SerialQueue _queue;
    bool _tried = false;
    int _sampleRate = 0;
    std::vector<std::string> _identifiers;
    std::vector<std::string> _files;
    Job* _job = nullptr;
};

}  // namespace

// What the synthesizer shares with its tasks on the speech queue.
struct SpeechSynthesizer::Session {
    // Raised by stopSpeaking() on the main thread and read on the speech queue during synthesis,
    // hence atomic.
    std::atomic<std::uint64_t> generation{0};
    std::string voiceFile;        // speech queue only
    std::string voiceIdentifier;  // speech queue only
};

SpeechSynthesizer::SpeechSynthesizer(AudioOutput& output) : _output(output), _session(std::make_shared<Session>()) {}

// Raising the generation makes a task still under way give up. It holds its own reference to the
// Session, so it may outlive this object.
SpeechSynthesizer::~SpeechSynthesizer() { stopSpeaking(); }

void SpeechSynthesizer::speak(const std::string& wholeText, const std::string& loweredProfile, int wordsPerMinute,
                              float volume) {
    // Must come before the generation is read below: the number captured then belongs to this
    // speech, and the tasks of earlier ones are already out of date.
    stopSpeaking();
    std::string text = boundedSpeechText(wholeText);
    if (text.size() < wholeText.size()) {
        logLine("speech: a text of " + std::to_string(wholeText.size()) + " bytes is cut to its first " +
                std::to_string(text.size()));
    }
    const std::uint64_t generation = _session->generation.load();
    // Expires with this synthesizer. The queued task captures this and the session rather than the
    // object itself, which may be gone when the clip is ready.
    std::weak_ptr<SpeechSynthesizer*> self = _self;
    SpeechEngine::instance().queue().async([session = _session, generation, text = std::move(text), loweredProfile, wordsPerMinute,
                                            volume, self] {
        SpeechEngine& engine = SpeechEngine::instance();
        if (session->generation.load() != generation || !engine.ready()) return;
        if (const auto chosen = chooseSpeechVoice(loweredProfile, engine.identifiers())) {
            session->voiceFile = engine.file(*chosen);
            session->voiceIdentifier = engine.identifiers()[*chosen];
        }
        auto samples = engine.synthesize(text, session->voiceFile, wordsPerMinute, session->generation, generation);
        if (!samples) return;
        auto clip = std::make_shared<AudioClip>(AudioClip{engine.sampleRate(), 1, std::move(*samples)});
        postToMainThread([self, session, generation, clip = std::move(clip), volume] {
            auto synthesizer = self.lock();
            // The generation changes on the main thread, where this also runs, so no stop can slip
            // in between the check and play().
            if (synthesizer && session->generation.load() == generation) (*synthesizer)->play(clip, volume);
        });
    });
}

void SpeechSynthesizer::stopSpeaking() {
    ++_session->generation;
    _player.reset();
}

void SpeechSynthesizer::play(std::shared_ptr<const AudioClip> clip, float volume) {
    _player = std::make_unique<AudioPlayer>(_output, std::move(clip));
    _player->setVolume(volume);
    _player->play();
}

std::vector<std::string> SpeechSynthesizer::voiceIdentifiers() const {
    std::vector<std::string> identifiers;
    // Blocks until the speech queue gets here, and starts espeak-ng if no speech has done so yet.
    SpeechEngine::instance().queue().sync([&] {
        if (SpeechEngine::instance().ready()) identifiers = SpeechEngine::instance().identifiers();
    });
    return identifiers;
}

std::string SpeechSynthesizer::currentVoice() const {
    std::string voice;
    // The string has no lock of its own, so it is copied on the queue that writes it.
    SpeechEngine::instance().queue().sync([&] { voice = _session->voiceIdentifier; });
    return voice;
}

}  // namespace tarvona::host
