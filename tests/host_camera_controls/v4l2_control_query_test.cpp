/*
 * Queries one control through V4l2ModeControls on an in-memory node and checks how the driver's
 * flags become presence, read-only and inactive. The test and the controls object share the node,
 * so changing its flags between queries changes the next answer.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>

#include "host/camera/v4l2_mode_controls.h"

namespace tarvona::host {
namespace {

// A device node that answers VIDIOC_QUERY_EXT_CTRL for one control alone.
class OneControlIo : public V4l2Io {
public:
    // The full answer to copy out; its id also decides which control the node knows.
    v4l2_query_ext_ctrl control{};

    std::vector<std::string> videoNodes() override { return {}; }
    std::optional<std::string> readAttribute(const std::string&) override { return std::nullopt; }
    std::optional<std::string> resolve(const std::string&) override { return std::nullopt; }
    int open(const std::string&) override { return 3; }
    void close(int) override {}
    int ioctl(int, unsigned long request, void* argument) override {
        // Errors come back as negative errno values from this interface, not as -1 with errno set.
        if (request != VIDIOC_QUERY_EXT_CTRL) return -ENOTTY;
        auto* query = static_cast<v4l2_query_ext_ctrl*>(argument);
        // EINVAL is V4L2's answer for an unknown control id; the gain query at the end of the test
        // takes this path.
        if (query->id != control.id) return -EINVAL;
        std::memcpy(query, &control, sizeof control);
        return 0;
    }
    void* map(int, std::size_t, std::int64_t) override { return nullptr; }
    void unmap(void*, std::size_t) override {}
    int waitForFrame(int, int) override { return 0; }
};

TEST(V4l2ControlQuery, FlagsBecomeTheControlsInformation) {
    auto io = std::make_shared<OneControlIo>();
    io->control.id = V4L2_CID_EXPOSURE_ABSOLUTE;
    io->control.minimum = 3;
    io->control.maximum = 2047;
    io->control.step = 1;
    io->control.default_value = 250;
    V4l2ModeControls controls(io, 3);

    // When present is false the other two expectations are not looked at, because there is no
    // result to read them from.
    struct Case {
        std::uint32_t flags;
        bool present;
        bool readOnly;
        bool inactive;
    };
    for (const Case& c : {Case{0, true, false, false},
                          Case{V4L2_CTRL_FLAG_INACTIVE, true, false, true},
                          Case{V4L2_CTRL_FLAG_READ_ONLY, true, true, false},
                          Case{V4L2_CTRL_FLAG_DISABLED, false, false, false},
                          Case{V4L2_CTRL_FLAG_WRITE_ONLY, false, false, false}}) {
        // Names the flags in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.flags);
        io->control.flags = c.flags;
        const auto query = controls.query(V4L2_CID_EXPOSURE_ABSOLUTE);
        ASSERT_EQ(query.has_value(), c.present);
        // Absence was already checked above; going on would read an empty optional.
        if (!query) continue;
        EXPECT_EQ(query->minimum, 3);
        EXPECT_EQ(query->maximum, 2047);
        EXPECT_EQ(query->step, 1);
        EXPECT_EQ(query->defaultValue, 250);
        EXPECT_EQ(query->readOnly, c.readOnly);
        EXPECT_EQ(query->inactive, c.inactive);
    }
    // The node still holds the exposure control, so this shows that an unknown id gives no result
    // either.
    EXPECT_FALSE(controls.query(V4L2_CID_GAIN));
}

}  // namespace
}  // namespace tarvona::host
