#include "engine/file_tasks.h"

#include "engine/serial_queue.h"

namespace tarvona {

SerialQueue& fileQueue() {
    static SerialQueue* queue = new SerialQueue("tarvona.app.files");  // lives as long as the process
    return *queue;
}

void postFileTask(std::function<void()> task) { fileQueue().async(std::move(task)); }

}  // namespace tarvona
