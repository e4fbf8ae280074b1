#pragma once
// The hodograph tool's pictures drawn and encoded on several threads at once
// and written in input order by the calling thread: what the user sees (the
// files, the messages, the first failure that stops the run) is what one
// picture after another would give, only sooner.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <deque>
#include <functional>
#include <future>
#include <optional>

#include "pictures/hodograph_geometry.hpp"

namespace ventolux {

class PictureWriter {
public:
    // A step run in order on the calling thread; false stops the run.
    using Step = std::function<bool()>;

    PictureWriter(QSize size, std::function<void(const std::string&)> tell);
    ~PictureWriter();

    // The picture of `geometry` as the PNG file `path`. False once a write
    // has failed: the caller stops reading.
    bool addPicture(const QString& path, HodographGeometry geometry);
    // Something to do after every picture queued so far is written.
    bool addStep(Step step);
    // Writes everything queued; false when a write failed.
    bool finish();

private:
    struct Entry {
        std::future<std::optional<QByteArray>> png;  // valid for a picture
        QString path;
        Step step;
    };
    bool drainTo(std::size_t pending);

    QSize size_;
    std::function<void(const std::string&)> tell_;
    std::size_t window_;
    std::deque<Entry> queue_;
    bool failed_ = false;
};

}  // namespace ventolux
