#include "Play.h"

#include "gameplay/GameManager.h"
#include "menu/MainMenu.h"
#include "menu/roundCam.h"

#include <streambuf>

namespace monkey {

namespace {

class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class NullStream : public std::ostream {
public:
    NullStream() : std::ostream(&buffer_) {}

private:
    NullBuffer buffer_;
};

// Lines whose goal may rightly not be reached: the vehicle may have been
// steered off its path, or have crashed, before the stretch began.
bool isDriveStretch(const std::string& line) {
    return line.starts_with("drive autopilot") || line.starts_with("drive crash");
}

} // namespace

Play::Play(const std::filesystem::path& assetFolder, std::ostream* log) {
    if (!log) {
        discard_ = std::make_unique<NullStream>();
        log = discard_.get();
    }
    session_ = std::make_unique<app::GameSession>(app::SessionOptions{assetFolder, std::nullopt});
    watch_ = &session_->runtime().addSystem(std::make_unique<Watch>(session_->runtime()));
    runner_ = std::make_unique<LineRunner>(*session_, *log);
}

Play::~Play() {
    runner_->finish();
    runner_.reset();
    session_.reset();
}

bool Play::step(const std::string& line, Ran* ran) {
    if (ran) *ran = Ran::Fully;
    if (!runner_->started() && line.starts_with("start")) watch_->arm();
    const LineResult result = runner_->run(line);
    watch_->afterLine();
    if (result.status == 1 && isDriveStretch(line)) {
        if (ran) *ran = Ran::Short;
    } else if (result.status == 3) {
        watch_->report("game-failed", result.message);
    } else if (result.status != 0) {
        // Random play writes only lines that fit the game as it stands; a
        // shrunk list may not, and then it does not show the fault any more.
        watch_->report("line-failed", result.message);
    }
    return !watch_->violation();
}

} // namespace monkey
