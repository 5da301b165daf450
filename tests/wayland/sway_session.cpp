/*
 * Runs a headless sway compositor in a temporary folder and lets tests start programs in it, type,
 * point and take pictures. start() goes in a fixed order: the folder with its config and program
 * copies, sway, its two sockets, a keyboard, then the pointer helper; each step uses what the
 * earlier ones left. Child processes go through spawn(), which changes user when the tests run as
 * root. The pointer helper answers one line per command over a pair of pipes, while the other
 * tools run once and exit. A step of start() that fails leaves its reason in failure_, and end()
 * takes everything down again.
 */
#include "sway_session.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "png_file.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The user the session runs as when the tests run as root.
constexpr const char* sessionUser = "megachow-test";

// The message in start() spells these 10 seconds out, so the two have to change together.
constexpr auto startPatience = 10s;
// Kept in whole seconds, because waitForKeyboards prints the count followed by "s".
constexpr auto toolPatience = 5s;

// The cursors the compositor and SDL ask for, each a transparent square.
constexpr const char* cursorNames[] = {"default", "left_ptr", "text", "xterm", "pointer", "hand2"};

// Least significant byte first, as the Xcursor format wants on any machine: 0x72756358 is written
// as 58 63 75 72, the letters "Xcur".
void putWord(std::ofstream& out, std::uint32_t word) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                    static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

// An Xcursor file of one image, 4 x 4 and fully transparent.
bool writeBlankCursor(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    constexpr std::uint32_t imageType = 0xfffd0002;
    constexpr std::uint32_t nominalSize = 24;
    // 4 x 4 clear pixels: wlroots 0.19 (sway 1.11's) draws the cursor at the
    // output's scale in a buffer of the image's size over the scale, and
    // stops on an assertion when that is 0 (a 1 x 1 image at 2).
    constexpr std::uint32_t side = 4;
    // The entry's 28 is where the image starts: 16 bytes of file header and 12 of this one entry.
    // The image's own header is 36 bytes, the nine words from 36 to the delay.
    for (std::uint32_t word : {0x72756358u, 16u, 0x10000u, 1u,           // "Xcur", header size, version, one entry
                               imageType, nominalSize, 28u,               // the entry: type, size, where
                               36u, imageType, nominalSize, 1u,           // the image: header, type, size, version
                               side, side, 0u, 0u, 0u}) {                 // 4 x 4, hot spot, delay
        putWord(out, word);
    }
    for (std::uint32_t pixel = 0; pixel < side * side; ++pixel) putWord(out, 0u);
    return static_cast<bool>(out);
}

// A file that cannot be opened also gives false, since writing to a stream that failed to open
// keeps it failed.
bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// True means the process is reaped and its pid must not be used again. After false it is still the
// caller's to kill and reap.
bool reapedWithin(pid_t pid, std::chrono::milliseconds timeout, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

// Polls `condition` until it holds, at most `timeout`; true when it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

void endProcess(pid_t& pid) {
    // A pid of 0 must not reach kill(), which would then signal the tests' whole process group.
    if (pid <= 0) return;
    int status = 0;
    kill(pid, SIGTERM);
    if (!reapedWithin(pid, 5s, status)) {
        kill(pid, SIGKILL);
        // This wait has no limit, as SIGKILL cannot be caught or ignored. Clearing the caller's
        // pid afterwards makes a second call do nothing.
        waitpid(pid, &status, 0);
    }
    pid = 0;
}

}  // namespace

bool SwaySession::makeFolder() {
    // Only root can change to another user; for anyone else the session runs under the tests' own
    // ids, and the chown calls below change nothing.
    asOtherUser_ = geteuid() == 0;
    uid_ = geteuid();
    gid_ = getegid();
    if (asOtherUser_) {
        if (getpwnam(sessionUser) == nullptr) {
            // folder_ is still empty here, so spawn() adds no setpriv and useradd runs as root.
            // The account stays afterwards, and later runs find it.
            const pid_t adding = spawn({"useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
                                        "--shell", "/usr/sbin/nologin", sessionUser},
                                       {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}, -1, -1, -1);
            int status = 0;
            if (adding <= 0 || !reapedWithin(adding, toolPatience, status)) {
                failure_ = "cannot add the user " + std::string(sessionUser);
                return false;
            }
        }
        // Looked up again whether or not useradd ran: this lookup, not the exit status of useradd,
        // decides if the user exists.
        const passwd* user = getpwnam(sessionUser);
        if (user == nullptr) {
            failure_ = "no user " + std::string(sessionUser) + " (useradd failed)";
            return false;
        }
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array; chmod and
    // chown below use it with that name.
    char folder[] = "/tmp/megachow-wayland-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        failure_ = "no temporary folder";
        return false;
    }
    // From here on spawn() changes into the folder, and end() removes it, also when a later step
    // of this method fails.
    folder_ = folder;
    const fs::path root(folder_);
    std::error_code error;
    fs::create_directories(root / "run", error);
    fs::create_directories(root / "icons" / "blank" / "cursors", error);
    bool written = writeFile(root / "icons" / "blank" / "index.theme", "[Icon Theme]\nName=blank\n");
    for (const char* name : cursorNames) written = written && writeBlankCursor(root / "icons" / "blank" / "cursors" / name);
    // With start(800, 600) the second output sits at position 800 0, touching the right edge of
    // the first. The game's window floats without a border at 0 0, so its pixels have the same
    // coordinates as those of the first output.
    written = written && writeFile(root / "config",
                                   "xwayland disable\n"
                                   "output HEADLESS-1 resolution " + std::to_string(width_) + "x" +
                                       std::to_string(height_) + " position 0 0 scale 1\n"
                                   // A second output, once a test makes one: to the right, at scale 2.
                                   "output HEADLESS-2 resolution " + std::to_string(width_) + "x" +
                                       std::to_string(height_) + " position " + std::to_string(width_) +
                                       " 0 scale 2\n"
                                   "seat * xcursor_theme blank 24\n"
                                   "default_border none\n"
                                   "default_floating_border none\n"
                                   "focus_follows_mouse no\n"
                                   "for_window [app_id=\"megachow\"] floating enable, move position 0 0\n");
    // The user may not reach the build tree: its programs are copied in.
    fs::copy_file(MEGACHOW_PROGRAM, root / "megachow", fs::copy_options::overwrite_existing, error);
    // Each copy_file sets or clears error anew, so it has to be read before the next copy.
    written = written && !error;
    fs::copy_file(WAYLAND_POINTER_PROGRAM, root / "wayland_pointer", fs::copy_options::overwrite_existing, error);
    written = written && !error;
    if (!written) {
        failure_ = "cannot fill the session's folder " + folder_;
        return false;
    }
    // After the folder is made, since the copies go into it, and before the ownership changes, so
    // that they change owner too.
    if (!keepSanitizerOptions()) {
        failure_ = "cannot copy the sanitizers' suppression files into " + folder_;
        return false;
    }
    chmod(folder, 0700);
    // XDG_RUNTIME_DIR is to belong to its user with mode 0700; the loop below supplies the owner.
    chmod((root / "run").c_str(), 0700);
    bool owned = chown(folder, uid_, gid_) == 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // lchown changes a symbolic link itself, not the file it points to.
        owned = owned && lchown(entry.path().c_str(), uid_, gid_) == 0;
    }
    if (!owned) {
        failure_ = "cannot give the session's folder to its user";
        return false;
    }
    return true;
}

// The user may not reach the files the options name either: each
// "suppressions=PATH" is copied into the folder and named there.
bool SwaySession::keepSanitizerOptions() {
    // Cleared first because start() may run again on the same object. Variables that are not set
    // are left out of the list.
    sanitizerOptions_.clear();
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) continue;
        std::string options;
        std::string rest = value;
        while (!rest.empty()) {
            // The last option has no colon after it; min turns npos into the end of the string,
            // and the erase then empties rest and ends the loop.
            const std::size_t end = std::min(rest.find(':'), rest.size());
            std::string option = rest.substr(0, end);
            rest.erase(0, std::min(end + 1, rest.size()));
            const std::string key = "suppressions=";
            if (option.rfind(key, 0) == 0) {
                // The path may be quoted, as sanitizer options quote one that holds a blank.
                std::string named = option.substr(key.size());
                if (named.size() >= 2 && (named.front() == '\'' || named.front() == '"') && named.back() == named.front()) {
                    named = named.substr(1, named.size() - 2);
                }
                const fs::path from = named;
                // The variable's name in front keeps files of the same name from two variables
                // apart. LSAN_OPTIONS with "a=1:suppressions=/x/l.supp" becomes
                // "a=1:suppressions=FOLDER/LSAN_OPTIONS-l.supp", where FOLDER is folder_.
                const fs::path to = fs::path(folder_) / (std::string(variable) + "-" + from.filename().string());
                std::error_code error;
                fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
                if (error) return false;
                option = key + to.string();
            }
            options += (options.empty() ? "" : ":") + option;
        }
        sanitizerOptions_.push_back(std::string(variable) + "=" + options);
    }
    return true;
}

// Returns 0 when nothing could be started. A descriptor of -1 stands for /dev/null, and the
// environment given is the whole of it: nothing of the tests' own is inherited.
pid_t SwaySession::spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                         int inputFrom, int outputTo, int errorsTo) {
    std::vector<std::string> command;
    // With setpriv in front, a program that cannot be run still yields a pid, because setpriv
    // itself did start; the failure shows in the exit status.
    if (asOtherUser_ && !folder_.empty()) {
        command = {"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_), "--clear-groups",
                   "--"};
    }
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken after the last insertion, since a vector that grows moves its
    // strings. Both string vectors have to live until posix_spawnp returns.
    for (std::string& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const auto route = [&](int from, int to, int flags) {
        if (from >= 0) {
            // The duplicate does not inherit close-on-exec, so the child keeps 0, 1 and 2 while
            // the O_CLOEXEC originals close by themselves.
            posix_spawn_file_actions_adddup2(&actions, from, to);
        } else {
            posix_spawn_file_actions_addopen(&actions, to, "/dev/null", flags, 0);
        }
    };
    route(inputFrom, 0, O_RDONLY);
    route(outputTo, 1, O_WRONLY);
    route(errorsTo, 2, O_WRONLY);
    if (!folder_.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Holds the socket names that start() finds, so it is of use only once sway is up; sway itself
// gets a separate list there.
std::vector<std::string> SwaySession::clientEnvironment() const {
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
            "HOME=" + folder_,
            "XDG_RUNTIME_DIR=" + folder_ + "/run",
            "XCURSOR_PATH=" + folder_ + "/icons",
            "XCURSOR_THEME=blank",
            "XCURSOR_SIZE=24",
            "WAYLAND_DISPLAY=" + waylandDisplay_,
            "SWAYSOCK=" + swaySocket_};
    environment.insert(environment.end(), sanitizerOptions_.begin(), sanitizerOptions_.end());
    return environment;
}

bool SwaySession::start(int width, int height) {
    // Takes down an earlier session first, so that start() can be called again for another size.
    // The size is stored before makeFolder(), which writes it into the config.
    end();
    failure_.clear();
    width_ = width;
    height_ = height;
    if (!makeFolder()) return false;
    // If the log cannot be opened, the -1 sends sway's messages to /dev/null. The child has its
    // own duplicate, so this one is closed right after the spawn.
    const int log = open((folder_ + "/sway.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    sway_ = spawn({"sway", "-c", folder_ + "/config"},
                  {"PATH=/usr/bin:/bin", "HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_ + "/run",
                   "XCURSOR_PATH=" + folder_ + "/icons", "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                   "WLR_LIBINPUT_NO_DEVICES=1"},
                  -1, -1, log);
    if (log >= 0) close(log);
    if (sway_ <= 0) {
        failure_ = "cannot start sway (apt-get install sway)";
        return false;
    }
    // sway is ready for clients once both of its sockets are there.
    const auto deadline = std::chrono::steady_clock::now() + startPatience;
    while (std::chrono::steady_clock::now() < deadline && (waylandDisplay_.empty() || swaySocket_.empty())) {
        std::this_thread::sleep_for(20ms);
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_ + "/run", error)) {
            const std::string name = entry.path().filename().string();
            // "wayland-1" is taken and "wayland-1.lock" is not. The display is kept as a bare
            // name, which clients look up in XDG_RUNTIME_DIR, while the sway socket is kept as a
            // full path.
            if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos) waylandDisplay_ = name;
            if (name.rfind("sway-ipc.", 0) == 0) swaySocket_ = entry.path().string();
        }
    }
    if (waylandDisplay_.empty() || swaySocket_.empty()) {
        failure_ = "sway did not start within 10 seconds (its log: " + folder_ + "/sway.log)";
        return false;
    }
    if (!startKeyboard()) return false;
    int toPointer[2];
    int fromPointer[2];
    if (pipe2(toPointer, O_CLOEXEC) != 0 || pipe2(fromPointer, O_CLOEXEC) != 0) {
        failure_ = "no pipes for the pointer";
        return false;
    }
    pointer_ = spawn({folder_ + "/wayland_pointer"}, clientEnvironment(), toPointer[0], fromPointer[1], -1);
    // The child's ends are closed here, so that fgets sees the end of the pipe if the helper dies
    // instead of waiting for ever.
    close(toPointer[0]);
    close(fromPointer[1]);
    pointerIn_ = fdopen(toPointer[1], "w");
    pointerOut_ = fdopen(fromPointer[0], "r");
    char line[64];
    // The helper says "ok" once by itself when it is ready. Reading that line here keeps the later
    // answers in step with their commands.
    if (pointer_ <= 0 || fgets(line, sizeof line, pointerOut_) == nullptr || std::strcmp(line, "ok\n") != 0) {
        failure_ = "the virtual pointer did not start";
        return false;
    }
    return true;
}

// The helper's pipes close first and the compositor ends after its clients. The folder goes last,
// with the .errors files, so errorsOf() has to be read before this. failure_ is kept until the
// next start().
void SwaySession::end() {
    if (pointerIn_) fclose(pointerIn_);
    if (pointerOut_) fclose(pointerOut_);
    pointerIn_ = nullptr;
    pointerOut_ = nullptr;
    endProcess(pointer_);
    endProcess(keyboard_);
    endProcess(sway_);
    waylandDisplay_.clear();
    swaySocket_.clear();
    if (!folder_.empty()) {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    folder_.clear();
}

void SwaySession::killCompositor() {
    if (sway_ <= 0) return;
    // Reaped at once and its pid cleared, so that end() does not signal a pid that may belong to
    // another process by then. The folder and the other children are left to end().
    kill(sway_, SIGKILL);
    waitpid(sway_, nullptr, 0);
    sway_ = 0;
}

bool SwaySession::startKeyboard() {
    // The seat's own keyboard, there all along as a player's is: without one
    // the seat has no keyboard focus to give the game. It is made anew, and
    // says its modifiers, before each program starts, so that the seat's
    // keyboard is one with a keymap then: once the keyboard of a wtype call
    // has gone, sway sends a new client its modifiers with no keymap before
    // them, which SDL 2.26 does not survive (a crash in xkb_state_update_mask,
    // SDL issue 9022), and a player's seat never does.
    // The keyboards of the last one and of the tests' key taps gone first,
    // so that the one seen next is the new one.
    endProcess(keyboard_);
    if (!waitForKeyboards(0)) {
        failure_ = "the seat's keyboards did not go: " + failure_;
        return false;
    }
    // Pressing and releasing Shift makes wtype send its modifiers; then it sleeps 36000000 ms, ten
    // hours, and the keyboard stays until endProcess.
    keyboard_ = spawn({"wtype", "-M", "shift", "-m", "shift", "-s", "36000000"}, clientEnvironment(), -1, -1, -1);
    if (keyboard_ <= 0) {
        failure_ = "cannot start wtype (apt-get install wtype)";
        return false;
    }
    // Once it sleeps it has sent its keymap and modifiers, and once sway
    // lists it after that, sway has taken them in.
    const pid_t keyboard = keyboard_;
    // wchan names the kernel function a process waits in. setpriv replaces itself with wtype, so
    // the pid is the same either way. A file that cannot be read counts as not sleeping yet.
    const bool sleeping = waitUntil([&] {
        std::ifstream in("/proc/" + std::to_string(keyboard) + "/wchan");
        std::string where;
        return static_cast<bool>(in >> where) && where.find("nanosleep") != std::string::npos;
    }, toolPatience);
    if (!sleeping) {
        failure_ = "the keyboard's wtype never came to its sleep";
        return false;
    }
    if (!waitForKeyboards(1)) {
        failure_ = "the new keyboard did not become the seat's: " + failure_;
        return false;
    }
    return true;
}

// The output goes to a file and not a pipe, so a long answer cannot block the tool while the tests
// wait for its exit. Each call overwrites the same file. No start, a timeout or a nonzero exit
// give nullopt, unlike an empty output.
std::optional<std::string> SwaySession::outputOf(const std::vector<std::string>& arguments) {
    const std::string path = folder_ + "/tool.out";
    const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return std::nullopt;
    const pid_t pid = spawn(arguments, clientEnvironment(), -1, out, -1);
    close(out);
    if (pid <= 0) return std::nullopt;
    int status = 0;
    if (!reapedWithin(pid, toolPatience, status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SwaySession::waitForKeyboards(int count) {
    // Stays -1 in the message if swaymsg never answered, which tells that case from a wrong number
    // of keyboards.
    int seen = -1;
    const bool held = waitUntil([&] {
        const std::optional<std::string> inputs = outputOf({"swaymsg", "-r", "-t", "get_inputs"});
        if (!inputs) return false;
        // Compared as plain text, blank after the colon included, so it depends on how swaymsg
        // lays out its raw JSON.
        const std::string keyboard = "\"type\": \"keyboard\"";
        seen = 0;
        for (std::size_t at = inputs->find(keyboard); at != std::string::npos; at = inputs->find(keyboard, at + 1)) {
            ++seen;
        }
        return seen == count;
    }, toolPatience);
    if (!held) {
        failure_ = "sway lists " + std::to_string(seen) + " keyboards, not " + std::to_string(count) + ", after " +
                   std::to_string(toolPatience.count()) + " s";
    }
    return held;
}

// The name is that of a file in the folder: the game, or one that addProgram copied in. The pid is
// the caller's to end and reap, as end() does not know it.
pid_t SwaySession::startProgram(const std::string& name) {
    if (!startKeyboard()) return 0;
    // Truncated at each start, so errorsOf() gives the messages of the latest run under this name.
    const int errors =
        open((folder_ + "/" + name + ".errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::string> environment = clientEnvironment();
    const char* preload = std::getenv("MEGACHOW_GAME_PRELOAD");
    // The preload goes to programs started here and not to sway or the tools, whose environments
    // are built without it.
    if (preload != nullptr && *preload != 0) environment.push_back(std::string("LD_PRELOAD=") + preload);
    const pid_t pid = spawn({folder_ + "/" + name}, environment, -1, -1, errors);
    if (errors >= 0) close(errors);
    return pid;
}

bool SwaySession::addProgram(const std::string& path, const std::string& name) {
    std::error_code error;
    // The file's permission bits are copied with it, but the change of owner in makeFolder() is
    // over by now, so the session's user must be allowed to run it as it is.
    fs::copy_file(path, fs::path(folder_) / name, fs::copy_options::overwrite_existing, error);
    if (error) failure_ = "cannot copy " + path + " into " + folder_;
    return !error;
}

std::string SwaySession::errorsOf(const std::string& name) const {
    std::ifstream in(folder_ + "/" + name + ".errors");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Does not wait: the caller has to end and reap the tool, where run() does both within
// toolPatience.
pid_t SwaySession::startTool(const std::vector<std::string>& arguments) {
    return spawn(arguments, clientEnvironment(), -1, -1, -1);
}

bool SwaySession::run(const std::vector<std::string>& arguments) {
    const pid_t pid = spawn(arguments, clientEnvironment(), -1, -1, -1);
    if (pid <= 0) return false;
    int status = 0;
    if (!reapedWithin(pid, toolPatience, status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<Rgb> SwaySession::screenshot(int& width, int& height, const std::string& output) {
    const std::string path = folder_ + "/screen.png";
    // Set to 0 before grim runs, so a failed shot gives an empty picture of size 0 x 0.
    width = height = 0;
    if (!run({"grim", "-o", output, path})) return {};
    return loadPng(path, width, height);
}

// The line brings its own newline. It has to be flushed, or it would stay in the buffer while
// fgets waits for the answer; reading one answer per command keeps the two sides in step.
bool SwaySession::pointerCommand(const std::string& line) {
    if (pointerIn_ == nullptr) return false;
    std::fputs(line.c_str(), pointerIn_);
    std::fflush(pointerIn_);
    char answer[64];
    return fgets(answer, sizeof answer, pointerOut_) != nullptr && std::strcmp(answer, "ok\n") == 0;
}

bool SwaySession::lookAt(int x, int y, Rgb& colour) {
    if (pointerIn_ == nullptr) return false;
    std::fprintf(pointerIn_, "look %d %d\n", x, y);
    std::fflush(pointerIn_);
    char answer[64];
    unsigned red = 0, green = 0, blue = 0;
    // An answer "ok 255 128 0" gives the three channels. With any other answer `colour` is left as
    // it was.
    if (fgets(answer, sizeof answer, pointerOut_) == nullptr ||
        std::sscanf(answer, "ok %u %u %u", &red, &green, &blue) != 3) {
        return false;
    }
    colour = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
    return true;
}

bool SwaySession::movePointer(int x, int y) {
    // The session's size goes along with the position: with start(800, 600), the point (10, 20) is
    // sent as "move 10 20 800 600".
    return pointerCommand("move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width_) + " " +
                          std::to_string(height_) + "\n");
}
