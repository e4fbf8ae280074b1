/*
 * Pictures and steps share one queue: a picture's entry holds the future of its PNG bytes, a
 * step's entry holds a callable. Adding to the queue drains it from the front down to the window,
 * which bounds how many images are held at once. The first failure sets failed_, and from then on
 * nothing is written or run. The owner must call finish at the end, because the destructor writes
 * nothing.
 */
#include "picture_writer.hpp"

#include <algorithm>
#include <thread>

#include "file_replace.hpp"
#include "hodograph_output.hpp"
#include "hodograph_painter.hpp"

namespace ventolux {

namespace {
// Pictures drawn at once: one per core, within reason (each holds its image).
constexpr std::size_t MOST_AT_ONCE = 16;
}  // namespace

// hardware_concurrency may return 0, which the clamp raises to 1.
PictureWriter::PictureWriter(QSize size, std::function<void(const std::string&)> tell)
    : size_(size),
      tell_(std::move(tell)),
      window_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MOST_AT_ONCE)) {}

PictureWriter::~PictureWriter() {
    // A run that stopped early still waits for the pictures being drawn.
    for (Entry& entry : queue_)
        if (entry.png.valid()) entry.png.wait();
}

bool PictureWriter::addPicture(const QString& path, HodographGeometry geometry) {
    if (failed_) return false;
    Entry entry;
    entry.path = path;
    entry.png = std::async(std::launch::async, [size = size_, geometry = std::move(geometry)] {
        return encodePng(renderHodograph(geometry, size));
    });
    queue_.push_back(std::move(entry));
    // With a window of 4, the fifth picture starts drawing before this waits for the first.
    return drainTo(window_);
}

bool PictureWriter::addStep(Step step) {
    if (failed_) return false;
    if (queue_.empty()) {
        failed_ = !step();
        return !failed_;
    }
    Entry entry;
    entry.step = std::move(step);
    queue_.push_back(std::move(entry));
    return drainTo(window_);
}

bool PictureWriter::finish() { return drainTo(0); }

// Writes the oldest entries until no more than `pending` are left.
bool PictureWriter::drainTo(std::size_t pending) {
    while (!failed_ && queue_.size() > pending) {
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        if (entry.step) {
            failed_ = !entry.step();
            continue;
        }
        const std::optional<QByteArray> png = entry.png.get();
        const std::optional<QString> failure =
            png ? replaceFile(entry.path, *png)
                : std::optional<QString>(QStringLiteral("the picture could not be encoded as PNG"));
        if (failure) {
            tell_("cannot write \"" + entry.path.toStdString() + "\": " + failure->toStdString());
            failed_ = true;
        }
    }
    return !failed_;
}

}  // namespace ventolux
