// Training sounds and speech: "speakCommand" and "playTrainingSound".
#include "host/audio/training_sounds.h"
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

void CameraBridge::_speakCommand(const MethodCall& call, Result result) {
    _trainingSounds->speakCommand(call, std::move(result));
}

void CameraBridge::_playTrainingSound(const MethodCall& call, Result result) {
    _trainingSounds->playTrainingSound(call, std::move(result));
}

}  // namespace tarvona::host
