// The GCC build's runner of a fuzz target: a generative loop of our own that mutates the seed inputs
// (golden fixtures and sample lines) for a chosen time or count, after replaying the recorded inputs
// of earlier crashes. A clang build with BRINDLEWICK_FUZZ=ON links the same targets with libFuzzer
// instead, which finds more through coverage; this loop needs no instrumentation, so CI runs every
// target with the compiler it builds everything else with.
//
// A crash or a hang leaves the input that caused it in the artifact folder, ready to be copied into
// tests/fixtures/fuzz/<target>/, where every later run replays it.

#include "fuzz/fuzztarget.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The program's target and folders, defined in a small file of each program (fuzz/CMakeLists.txt), so
// that the driver compiles once for all of them.
extern const char *const bwFuzzTarget;
extern const char *const bwFuzzSeeds;
extern const char *const bwFuzzFixtures;
// Only the default for --max-len. It bounds mutated inputs; recorded inputs and seeds are replayed
// at their full length.
extern const unsigned long bwFuzzMaxLength;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// What the command line can set. parseOptions fills it once, main adds a seed when none was given,
// and Runner keeps a reference to it, so it must outlive the runner.
struct Options
{
    double seconds = 10;
    // When set, this count alone ends the mutation loop and the seconds are not looked at.
    std::optional<uint64_t> runs;
    uint64_t seed = 0;
    // Tells an explicit --seed=0 from no seed at all, which main replaces with one from the clock.
    bool seedGiven = false;
    size_t maxLength = bwFuzzMaxLength;
    double timeoutSeconds = 10;
    fs::path artifacts = fs::current_path();
    bool replayOnly = false;
    std::vector<fs::path> inputs; // files or folders given on the command line
};

void usage(const char *program)
{
    std::fprintf(stderr,
        "Usage: %s [options] [file or folder ...]\n"
        "Replays the recorded crash inputs and the seeds, then mutates the seeds.\n"
        "  --seconds=S      mutate for S seconds (default 10)\n"
        "  --runs=N         stop after N mutated inputs instead\n"
        "  --seed=N         the random seed (default: from the clock, printed)\n"
        "  --max-len=N      longest mutated input in bytes (default %lu)\n"
        "  --timeout=S      an input that takes longer fails the run (default 10)\n"
        "  --artifacts=DIR  where a crashing, slow or slowest input is written (default .)\n"
        "  --replay-only    only replay; files and folders given replace the seeds\n",
        program,
        bwFuzzMaxLength);
}

// Accepts the text only when the number takes up all of it: "10s" fails because parsing stops at
// the "s", and an empty text or a value too large for T fails through the error code. For the
// unsigned options "-1" fails too.
template<typename T>
bool parseNumber(std::string_view text, T &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // Gives the text after "name=", or nothing when the argument is another option or has no
        // "=". A bare "--seconds" therefore falls through to the branch that refuses unknown
        // options, while "--seconds=" yields an empty text that parseNumber refuses.
        const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
                return argument.substr(name.size() + 1);
            }
            return std::nullopt;
        };
        bool ok = true;
        if (const auto v = value("--seconds")) {
            ok = parseNumber(*v, options.seconds) && options.seconds >= 0;
        } else if (const auto v = value("--runs")) {
            uint64_t runs = 0;
            ok = parseNumber(*v, runs);
            options.runs = runs;
        } else if (const auto v = value("--seed")) {
            ok = parseNumber(*v, options.seed);
            options.seedGiven = true;
        } else if (const auto v = value("--max-len")) {
            ok = parseNumber(*v, options.maxLength) && options.maxLength > 0;
        } else if (const auto v = value("--timeout")) {
            ok = parseNumber(*v, options.timeoutSeconds) && options.timeoutSeconds > 0;
        } else if (const auto v = value("--artifacts")) {
            options.artifacts = fs::path(*v);
        } else if (argument == "--replay-only") {
            options.replayOnly = true;
        } else if (argument == "--help" || argument == "-h") {
            usage(argv[0]);
            std::exit(0);
        } else if (argument.starts_with("--")) {
            ok = false;
        } else {
            // Whatever does not start with "--" and is not "-h" counts as a path, whether it
            // exists or not; readInputs warns about missing ones later.
            options.inputs.emplace_back(argument);
        }
        if (!ok) {
            std::fprintf(stderr, "%s: cannot use the argument \"%s\"\n", argv[0], argv[i]);
            usage(argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

std::optional<Bytes> readFile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // Stream buffer iterators take the bytes as they are, while formatted reading would skip white
    // space.
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Every regular file of the paths, folders read in name order, so a run is repeatable with its seed.
std::vector<std::pair<fs::path, Bytes>> readInputs(const std::vector<fs::path> &paths)
{
    std::vector<std::pair<fs::path, Bytes>> inputs;
    for (const fs::path &path : paths) {
        std::vector<fs::path> files;
        std::error_code error;
        // The overloads with an error code report a missing or unreadable path as false instead of
        // throwing, so the chain can go on to the warning.
        if (fs::is_directory(path, error)) {
            for (const fs::directory_entry &entry : fs::directory_iterator(path, error)) {
                // Subfolders are not entered, and files whose name starts with a dot are left out.
                if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
                    files.push_back(entry.path());
                }
            }
            // A directory iterator gives no fixed order, and the mutator picks pool entries by
            // index, so another order would make the same seed produce other inputs.
            std::sort(files.begin(), files.end());
        } else if (fs::is_regular_file(path, error)) {
            // The one path that may be missing without a warning is the fixtures folder, as a
            // target may have no recorded crashes yet.
            files.push_back(path);
        } else if (fs::exists(path, error) || path != fs::path(bwFuzzFixtures)) {
            std::fprintf(stderr, "warning: nothing to read at %s\n", path.c_str());
        }
        for (const fs::path &file : files) {
            if (std::optional<Bytes> bytes = readFile(file)) {
                inputs.emplace_back(file, std::move(*bytes));
            }
        }
    }
    return inputs;
}

// --- Crash and hang reports -----------------------------------------------------------------------

// The input being run, for the signal handler and the watchdog; written only between runs.
std::atomic<const uint8_t *> currentData { nullptr };
// Goes with currentData: Runner::run and the untimed first run in main set both before they call
// the target, so a report finds a matching pointer and length.
std::atomic<size_t> currentSize { 0 };
// Both paths are formatted once in main, before the signal handlers and the watchdog thread exist.
// Fixed arrays let the handler use them without allocating or formatting anything.
char crashPath[4096];
char hangPath[4096];

// Called from the signal handler, so it keeps to open, write, close and atomic loads. The heap or
// stdio may be in a broken or locked state when a crash arrives, and touching them could hang the
// report.
void writeCurrentInput(const char *path)
{
    const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) {
        return;
    }
    const uint8_t *data = currentData.load();
    // An empty input may have a null pointer; the file is then created with no bytes.
    size_t left = data ? currentSize.load() : 0;
    while (left > 0) {
        const ssize_t written = ::write(file, data, left);
        // A write may take only part of the bytes, so the loop goes on from where it stopped. An
        // error ends it and leaves what was written so far.
        if (written <= 0) {
            break;
        }
        data += written;
        left -= size_t(written);
    }
    ::close(file);
}

void writeMessage(const char *text)
{
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
}

extern "C" void onFatalSignal(int signal)
{
    writeMessage("\n==fuzz== crashed on an input; it is written to ");
    writeMessage(crashPath);
    writeMessage("\n");
    writeCurrentInput(crashPath);
    // With the default action back in place, raising the signal again ends the process with the
    // original signal, so the caller sees a real crash. The signal is blocked while its handler
    // runs, so it takes effect once the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Handlers run on a stack of their own, so a stack overflow (deep recursion) is reported too.
void installCrashHandlers()
{
    // Static because the system keeps using this memory after the function returns. The alternate
    // stack belongs to the calling thread, so this must run on the main thread, the one that runs
    // the inputs.
    static std::array<char, 256 * 1024> alternateStack;
    stack_t stack {};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack(&stack, nullptr);
    // The word struct is needed: a function of the same name hides the type.
    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // SIGABRT covers failed assertions and exceptions nobody catches, since std::terminate aborts
    // by default.
    for (const int signal : { SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL }) {
        sigaction(signal, &action, nullptr);
    }
}

// Ends the process when one input runs longer than the timeout; a slow input that does end is also
// caught by the time measured around each run, but a hang never ends.
class Watchdog
{
public:
    explicit Watchdog(double timeoutSeconds)
        : m_timeout(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds))), m_thread([this] { watch(); })
    {
    }
    // The flag is set under the lock, so the thread cannot miss it between testing m_stop and
    // starting to wait. The join keeps the mutex and the condition variable alive until the thread
    // has left them.
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // Must follow the setting of currentData and currentSize, because from here on the watchdog
    // may write that input out. The notification wakes the thread from its idle wait, or from the
    // deadline of an earlier input, to work out the new one.
    void started()
    {
        const std::lock_guard lock(m_mutex);
        m_startedAt = Clock::now();
        m_running = true;
        m_wake.notify_one();
    }
    // Wakes nobody: the thread finds m_running false when its old deadline passes, or takes the
    // new start time if another input has begun by then.
    void finished()
    {
        const std::lock_guard lock(m_mutex);
        m_running = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            // Each pass reads the state afresh under the lock, so a spurious wake-up or a late one
            // does no harm. With nothing running there is no deadline, and the thread sleeps until
            // it is notified.
            if (!m_running) {
                m_wake.wait(lock);
                continue;
            }
            // Worked out on each pass because m_startedAt moves with every input. With a timeout
            // of 10 s, an input started at second 3 is due at 13, even if the thread went to sleep
            // with an earlier one's deadline of 11.
            const Clock::time_point deadline = m_startedAt + m_timeout;
            if (Clock::now() >= deadline) {
                std::fprintf(
                    stderr, "\n==fuzz== an input ran longer than %g s; it is written to %s\n", std::chrono::duration<double>(m_timeout).count(), hangPath);
                // The lock is still held here, so an input that ends at this moment leaves
                // Runner::run waiting in finished(), and its bytes stay alive while they are
                // written.
                writeCurrentInput(hangPath);
                // Leaves without destructors or exit handlers, because the main thread is still
                // inside the target and may be using what they would tear down. The status 70
                // differs from the 1 and 2 that main returns.
                std::_Exit(70);
            }
            m_wake.wait_until(lock, deadline);
        }
    }

    const Clock::duration m_timeout;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Clock::time_point m_startedAt;
    bool m_running = false;
    bool m_stop = false;
    // Declared last, so it is constructed last: the thread starts in the constructor and at once
    // uses the mutex, the condition variable and the flags above.
    std::thread m_thread;
};

// --- Mutations ------------------------------------------------------------------------------------

// Bytes and tokens that readers of recipes, markup, JSON and links treat specially.
constexpr std::array<std::string_view, 64> tokens = {
    "<",
    ">",
    "</",
    "/>",
    "<li>",
    "</li>",
    "<ul>",
    "<div>",
    "</div>",
    "<br>",
    "<p>",
    "<h2>",
    "<!--",
    "-->",
    "<script type=\"application/ld+json\">",
    "</script>",
    "itemprop=\"",
    "itemscope",
    "itemtype=\"",
    "&amp;",
    "&#x",
    "&#",
    ";",
    "{",
    "}",
    "[",
    "]",
    "\"",
    "\\",
    "\\u",
    "\\ud83d",
    "\\udc00",
    ":",
    ",",
    "null",
    "true",
    "1e308",
    "-0",
    "@type",
    "Recipe",
    "@graph",
    "HowToStep",
    "recipeIngredient",
    "PT1H30M",
    "1/2",
    "\xc2\xbd",
    "\xe2\x85\x93",
    "cup",
    "tbsp",
    "g",
    "Ingredients",
    "Method",
    "Serves 4",
    "\n",
    "\r\n",
    "\t",
    " ",
    "- ",
    "1.",
    "#",
    "%",
    "://",
    "?",
    "\xef\xbb\xbf",
};

// Pairs that nest: deep nesting is where recursive readers fall over.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> nestings = { {
    { "[", "]" },
    { "{\"a\":", "}" },
    { "<div>", "</div>" },
    { "<ul><li>", "</li></ul>" },
    { "(", ")" },
    { "<b>", "" },
    { "{\"@graph\":[", "]}" },
    { "**", "**" },
} };

// Makes inputs by changing copies of pool entries. All choices come from one random generator, so
// the seed, the pool with its order and the length limit together fix the sequence. Adding,
// removing or reordering a draw changes what an existing seed produces.
class Mutator
{
public:
    Mutator(uint64_t seed, size_t maxLength, const std::vector<Bytes> &pool) : m_random(seed), m_maxLength(maxLength), m_pool(pool)
    {
    }

    Bytes next()
    {
        // A copy, so the pool entry stays as it was. With an empty pool the input starts from
        // nothing and grows through the inserting mutations.
        Bytes bytes = m_pool.empty() ? Bytes {} : m_pool[below(m_pool.size())];
        // Between 1 and 8 steps, leaning towards few: if the inner draw gives 3, the outer one
        // picks from 0 to 3, which makes 1 to 4 steps.
        const size_t steps = 1 + below(below(8) + 1);
        for (size_t i = 0; i < steps; ++i) {
            mutate(bytes);
        }
        // Single steps may overshoot the limit, and a seed may be longer than it, so the length is
        // cut once at the end.
        if (bytes.size() > m_maxLength) {
            bytes.resize(m_maxLength);
        }
        return bytes;
    }

private:
    size_t below(size_t bound)
    {
        // A bound of 0 answers 0, as bound - 1 would wrap round to the largest size. Callers that
        // index with the result must rule out an empty container themselves.
        return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(m_random);
    }
    // Sizes are mostly small, sometimes large: most faults need a small change, slowness a big one.
    size_t skewed(size_t bound)
    {
        if (bound == 0) {
            return 0;
        }
        // Shifting by 0 to 15 bits halves the bound that many times: 4096 shifted by 4 allows 1 to
        // 256, and shifted by 13 or more it gives 0, which is raised to 1. The result is at least
        // 1 and at most the bound.
        const size_t limit = std::max<size_t>(1, bound >> below(16));
        return 1 + below(limit);
    }
    const Bytes &other()
    {
        // The function returns a reference, so the empty answer has to outlive the call.
        static const Bytes empty;
        return m_pool.empty() ? empty : m_pool[below(m_pool.size())];
    }
    void insert(Bytes &bytes, size_t at, std::string_view text)
    {
        bytes.insert(bytes.begin() + std::ptrdiff_t(at), text.begin(), text.end());
    }

    void mutate(Bytes &bytes)
    {
        // May equal the size, which means inserting at the end. It is drawn before the switch,
        // also for mutations that do not use it, and holds only for the size the input has here.
        const size_t at = below(bytes.size() + 1);
        switch (below(12)) {
        case 0: // flip a bit
            if (!bytes.empty()) {
                bytes[below(bytes.size())] ^= uint8_t(1u << below(8));
            }
            break;
        case 1: // set a byte
            if (!bytes.empty()) {
                bytes[below(bytes.size())] = uint8_t(below(256));
            }
            break;
        case 2: // insert random bytes
            for (size_t n = skewed(16); n > 0; --n) {
                bytes.insert(bytes.begin() + std::ptrdiff_t(at), uint8_t(below(256)));
            }
            break;
        case 3: // delete a range
            if (!bytes.empty()) {
                const size_t from = below(bytes.size());
                const size_t count = std::min(bytes.size() - from, skewed(bytes.size()));
                bytes.erase(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(from + count));
            }
            break;
        case 4: // insert a token
        // Two of the twelve numbers lead here, so a token is inserted twice as often as any other
        // single mutation happens.
        case 5:
            insert(bytes, at, tokens[below(tokens.size())]);
            break;
        case 6: { // repeat a chunk
            if (bytes.empty()) {
                break;
            }
            const size_t from = below(bytes.size());
            const size_t length = std::min(bytes.size() - from, skewed(256));
            const Bytes chunk(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(from + length));
            // Caps the added bytes at the length limit: with a limit of 4096 and a chunk of 100
            // bytes there are at most 40 copies. The original chunk stays behind them.
            const size_t times = std::min(skewed(4096), m_maxLength / std::max<size_t>(1, length));
            Bytes repeated;
            repeated.reserve(chunk.size() * times);
            for (size_t n = 0; n < times; ++n) {
                repeated.insert(repeated.end(), chunk.begin(), chunk.end());
            }
            bytes.insert(bytes.begin() + std::ptrdiff_t(from), repeated.begin(), repeated.end());
            break;
        }
        case 7: { // splice: the start of this input and the end of another
            const Bytes &second = other();
            const size_t keep = below(bytes.size() + 1);
            // May equal the other input's size; nothing is then appended and the splice only
            // truncates.
            const size_t from = below(second.size() + 1);
            bytes.resize(keep);
            bytes.insert(bytes.end(), second.begin() + std::ptrdiff_t(from), second.end());
            break;
        }
        case 8: { // insert a piece of another input
            const Bytes &second = other();
            if (second.empty()) {
                break;
            }
            const size_t from = below(second.size());
            const size_t length = std::min(second.size() - from, skewed(second.size()));
            bytes.insert(bytes.begin() + std::ptrdiff_t(at), second.begin() + std::ptrdiff_t(from), second.begin() + std::ptrdiff_t(from + length));
            break;
        }
        case 9: { // nest a range deeply
            const auto &[open, close] = nestings[below(nestings.size())];
            // No pair has an empty opening, so the divisor is never 0. For "[" and "]" and a limit
            // of 4096 the depth is at most 2048, so the brackets alone do not exceed the limit.
            const size_t depth = std::min(skewed(100000), m_maxLength / (open.size() + close.size()));
            // Lies between at and the end of the input, so the nested range may be empty.
            const size_t end = at + below(bytes.size() - at + 1);
            std::string opening;
            std::string closing;
            opening.reserve(open.size() * depth);
            closing.reserve(close.size() * depth);
            for (size_t n = 0; n < depth; ++n) {
                opening += open;
                closing += close;
            }
            // The closing part goes in first: inserting the opening at the earlier position would
            // shift the place that end points to.
            insert(bytes, end, closing);
            insert(bytes, at, opening);
            break;
        }
        case 10: // truncate
            bytes.resize(below(bytes.size() + 1));
            break;
        case 11: { // overwrite a digit run with an extreme number
            constexpr std::array<std::string_view, 8> numbers
                = { "0", "-1", "99999999999999999999", "4294967296", "1e-400", "9223372036854775808", "0.000000000000000000001", "1/0" };
            insert(bytes, at, numbers[below(numbers.size())]);
            break;
        }
        }
    }

    std::mt19937_64 m_random;
    const size_t m_maxLength;
    // A reference, so the pool must outlive the mutator and keep its entries; main fills it
    // completely before making one.
    const std::vector<Bytes> &m_pool;
};

// --- Running --------------------------------------------------------------------------------------

struct Slowest
{
    // Below any measured time, so the first timed run always takes this place. It stays negative
    // when nothing ran, which the summary prints as 0.
    double seconds = -1;
    // A copy, because a mutated input is a temporary that is gone after its run.
    Bytes input;
    std::string origin;
};

// Runs one input at a time on the calling thread: it publishes the bytes for the crash and hang
// reports, brackets the call with the watchdog, then keeps the count and the slowest input.
class Runner
{
public:
    Runner(const Options &options, Watchdog &watchdog) : m_options(options), m_watchdog(watchdog)
    {
    }

    // False when the input took longer than the timeout.
    bool run(const Bytes &input, const std::string &origin)
    {
        // Published before the watchdog starts and before the target is called, since either may
        // need the bytes for a report from then on.
        currentData = input.data();
        currentSize = input.size();
        m_watchdog.started();
        const Clock::time_point start = Clock::now();
        LLVMFuzzerTestOneInput(input.data(), input.size());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        m_watchdog.finished();
        ++m_runs;
        // Strictly greater, so of equally slow inputs the first one is kept.
        if (seconds > m_slowest.seconds) {
            m_slowest = { seconds, input, origin };
        }
        // Reached when the input ended by itself past the limit before the watchdog ended the
        // process. The caller then stops the whole run.
        if (seconds > m_options.timeoutSeconds) {
            std::fprintf(stderr, "==fuzz== %s took %.2f s, more than %g s; it is written to %s\n", origin.c_str(), seconds, m_options.timeoutSeconds, hangPath);
            writeCurrentInput(hangPath);
            return false;
        }
        return true;
    }

    [[nodiscard]] uint64_t runs() const
    {
        return m_runs;
    }
    [[nodiscard]] const Slowest &slowest() const
    {
        return m_slowest;
    }

private:
    const Options &m_options;
    Watchdog &m_watchdog;
    uint64_t m_runs = 0;
    Slowest m_slowest;
};

} // namespace

// Replays recorded inputs and seeds, then mutates them. It returns 0 after a full run, 1 when an
// input took too long and 2 for arguments it cannot use.
int main(int argc, char **argv)
{
    std::optional<Options> parsed = parseOptions(argc, argv);
    if (!parsed) {
        return 2;
    }
    Options &options = *parsed;
    // The seed appears in the report file names and in the summary, so a run with a seed from the
    // clock can be repeated with --seed.
    if (!options.seedGiven) {
        options.seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    }
    const std::string target = bwFuzzTarget;
    std::error_code error;
    fs::create_directories(options.artifacts, error);
    // Has to come before the handlers are installed and the watchdog is made, as both only read
    // these paths.
    std::snprintf(
        crashPath, sizeof crashPath, "%s/crash-%s-seed%llu", options.artifacts.c_str(), target.c_str(), static_cast<unsigned long long>(options.seed));
    std::snprintf(hangPath, sizeof hangPath, "%s/slow-%s-seed%llu", options.artifacts.c_str(), target.c_str(), static_cast<unsigned long long>(options.seed));
    installCrashHandlers();

    // The target sees the program name alone; the driver's own options are not passed on.
    int fakeArgc = 1;
    char **fakeArgv = argv;
    LLVMFuzzerInitialize(&fakeArgc, &fakeArgv);

    Watchdog watchdog(options.timeoutSeconds);
    Runner runner(options, watchdog);

    // The recorded crashes first: each once failed, so each is a regression test.
    const auto fixtures = readInputs({ fs::path(bwFuzzFixtures) });
    std::vector<fs::path> seedPaths = options.inputs;
    // Paths given with --replay-only stand in for the seed folder; without that option they are
    // added in front of it. With no paths the seed folder is always read.
    if (seedPaths.empty() || !options.replayOnly) {
        seedPaths.emplace_back(bwFuzzSeeds);
    }
    const auto seeds = readInputs(seedPaths);

    // The first run of a process compiles the readers' patterns, which every later input reuses; one
    // untimed run of the first seed keeps that out of the slowest input.
    if (!seeds.empty()) {
        // Set by hand because this call goes past the runner; a crash here is then still written
        // out with the right bytes.
        currentData = seeds.front().second.data();
        currentSize = seeds.front().second.size();
        LLVMFuzzerTestOneInput(seeds.front().second.data(), seeds.front().second.size());
    }

    for (const auto &[path, bytes] : fixtures) {
        if (!runner.run(bytes, path.string())) {
            return 1;
        }
    }
    // Seeds first, then recorded crashes, so both serve as starting points for mutation. The order
    // is part of what makes a seed repeatable.
    std::vector<Bytes> pool;
    pool.reserve(seeds.size() + fixtures.size());
    for (const auto &[path, bytes] : seeds) {
        if (!runner.run(bytes, path.string())) {
            return 1;
        }
        pool.push_back(bytes);
    }
    for (const auto &[path, bytes] : fixtures) {
        pool.push_back(bytes);
    }
    // Taken before mutation starts, so the summary can tell replayed inputs from all inputs.
    const uint64_t replayed = runner.runs();

    if (!options.replayOnly) {
        Mutator mutator(options.seed, options.maxLength, pool);
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
        // The clock is read only between inputs, so the last one may run past the end time. With
        // --runs=0 nothing is mutated.
        for (uint64_t n = 0; options.runs ? n < *options.runs : Clock::now() < end; ++n) {
            // The temporary input lives until the full expression ends, so its bytes stay valid
            // for the whole run and for any report made during it.
            if (!runner.run(mutator.next(), "mutated input " + std::to_string(n))) {
                return 1;
            }
        }
    }

    // Only a run without a crash or timeout gets this far, as those end the process or return
    // earlier.
    const Slowest &slowest = runner.slowest();
    std::printf("%s: %llu inputs (%llu replayed: %zu recorded, %zu seeds; seed %llu), no crash; slowest %.3f s (%zu bytes, %s)\n",
        target.c_str(),
        static_cast<unsigned long long>(runner.runs()),
        static_cast<unsigned long long>(replayed),
        fixtures.size(),
        seeds.size(),
        static_cast<unsigned long long>(options.seed),
        std::max(0.0, slowest.seconds),
        slowest.input.size(),
        slowest.origin.c_str());
    if (slowest.seconds >= 1.0) {
        // Worth a look, though within the limit: kept so it can be measured or recorded.
        const fs::path path = options.artifacts / ("slowest-" + target + "-seed" + std::to_string(options.seed));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(slowest.input.data()), std::streamsize(slowest.input.size()));
        std::printf("%s: the slowest input is written to %s\n", target.c_str(), path.c_str());
    }
    return 0;
}
