#pragma once

#include <string>

namespace tarvona::host {

// What speaks the commands: the espeak-ng synthesizer in the program.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Main thread, non-blocking. Cuts off the speech in progress and starts
    // speaking text with the voice for loweredProfile at wordsPerMinute and volume.
    virtual void speak(const std::string& text, const std::string& loweredProfile, int wordsPerMinute, float volume) = 0;
};

}  // namespace tarvona::host
