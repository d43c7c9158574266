/*
 * Checks the achievements store against a fresh data folder. A name is registered with the
 * progress the file held for it, and triggering queues a registered name that isn't unlocked yet.
 * An update announces the next queued name only to announcers of the store that are waiting, and
 * each announcement ends that wait. An announced name becomes unlocked, and the store rewrites
 * achievements.cfg by way of achievements.tmp. The tests also cover refused names, the file's size
 * limit, byte-ordered output, and each way the rewrite can fail, where the old file has to
 * survive.
 */
#include "achievements/manager.h"
#include "achievements/manager_waitable.h"

#include "os/read_file.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// An announcer with a listener of its own: what it emits while a task would
// wait on it, gathered in `heard`.
struct Listener {
    // The slot captures this, so a Listener has to stay where it was built; every test keeps it on
    // the stack for as long as it listens.
    explicit Listener(achievements::Manager& store) : announcer(store.get_waitable())
    {
        announcer->signal.connect([this](const std::string& name) { heard.push_back(name); });
    }

    // Owned here, so resetting it (as the ended-wait test does) takes this announcer away from the
    // store.
    std::unique_ptr<achievements::ManagerWaitable> announcer;
    // Names in the order the signal delivered them, one entry per announcement.
    std::vector<std::string> heard;
};

// A store on "achievements.cfg" of a fresh data folder.
class StoreTest : public ::testing::Test {
protected:
    // The store writes both the file and its temporary into this folder, so it has to exist before
    // any store is made.
    StoreTest() { boost::filesystem::create_directories(data.base()); }

    std::unique_ptr<achievements::Manager> make_store()
    {
        // Swallows what loading logs, such as the notice that no file exists yet.
        ClogCapture quiet;
        return std::make_unique<achievements::Manager>(file);
    }

    // Registers, triggers and announces each name in turn.
    void unlock(achievements::Manager& store, const std::vector<std::string>& names)
    {
        // Local, so once this helper returns the store is left with no announcer of its own from
        // here.
        Listener listener(store);
        for (const std::string& name : names) {
            store.register_achievement(name);
            store.trigger_achievement(name);
            // The wait comes before the update because an update only announces to a waiting
            // announcer.
            listener.announcer->on_wait();
            store.update();
        }
        // Fails only if each update announced exactly its own name. Being an ASSERT inside a
        // helper, a failure returns from the helper but not from the calling test.
        ASSERT_EQ(listener.heard, names);
    }

    // Counts newlines, so one complete log line gives 1 and a line still missing its newline gives
    // 0.
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    ScopedFolder data{"XDG_DATA_HOME"};
    const boost::filesystem::path file = data.base() / "achievements.cfg";
    // Save writes here first and then replaces the file, so a test that finds this path still
    // there has caught a save that didn't finish.
    const boost::filesystem::path temporary = data.base() / "achievements.tmp";
};

TEST_F(StoreTest, RegistrationTakesTheFilesProgressOnce)
{
    // The reader keeps the first b it meets, so b is 1. The c=5 line counts for nothing, because c
    // is never registered.
    write_text(file, "b=1\na=0\nb=0\nc=5\n");
    const auto store = make_store();
    ClogCapture quiet;
    // Before registration the file's b=1 has no effect.
    EXPECT_FALSE(store->is_unlocked("b"));
    for (const char* name : {"a", "b", "b"})
        store->register_achievement(name);
    EXPECT_FALSE(store->is_unlocked("a"));
    EXPECT_TRUE(store->is_unlocked("b"));
    EXPECT_FALSE(store->is_unlocked("c"));

    // An announced name registered again stays unlocked.
    unlock(*store, {"a"});
    // Registration doesn't go back to the file's a=0 once a has been announced.
    store->register_achievement("a");
    EXPECT_TRUE(store->is_unlocked("a"));
}

TEST_F(StoreTest, OnlyLockedRegisteredNamesAreQueued)
{
    write_text(file, "done=1\n");
    const auto store = make_store();
    store->register_achievement("done");
    Listener listener(*store);
    for (const char* name : {"unknown", "done"}) {
        ClogCapture log;
        store->trigger_achievement(name);
        // Exactly one line, which means neither the unknown name nor the unlocked one logs a push.
        EXPECT_EQ(lines(log.text()), 1) << name;
        EXPECT_THAT(log.text(), HasSubstr(std::string("\tAchievement triggered C++ ::: ") + name + "\n"));
    }
    listener.announcer->on_wait();
    store->update();
    EXPECT_THAT(listener.heard, IsEmpty());
    // No announcement took place, so no save ran and no temporary was left behind.
    EXPECT_FALSE(boost::filesystem::exists(file.parent_path() / "achievements.tmp"));
}

TEST_F(StoreTest, QueueWaitsForAListenerThenAnnouncesOneNamePerStep)
{
    const auto store = make_store();
    Listener listener(*store);
    ClogCapture log;
    for (const char* name : {"a", "b"})
        store->register_achievement(name);
    // The second a is queued as well, because a isn't unlocked yet when it is triggered. The queue
    // therefore holds a, b, a.
    for (const char* name : {"a", "b", "a"})
        store->trigger_achievement(name);
    EXPECT_THAT(log.text(), HasSubstr("\tAchievement pushed C++ ::: a\n"));

    // Triggered, but no one is waiting, so nothing is announced, nothing is unlocked and nothing
    // is saved.
    store->update();
    EXPECT_FALSE(store->is_unlocked("a"));
    EXPECT_FALSE(boost::filesystem::exists(file));

    // Each announcement ends the listening: the next waits for a new wait.
    const std::vector<std::string> expected{"a", "b", "a"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        listener.announcer->on_wait();
        store->update();
        // The second update of each round finds no waiting announcer, so the count grows by
        // exactly one per round.
        store->update();
        EXPECT_EQ(listener.heard.size(), i + 1);
    }
    EXPECT_EQ(listener.heard, expected);
    EXPECT_THAT(log.text(), HasSubstr("\tAchievement popped C++ ::: b\n"));
    EXPECT_TRUE(store->is_unlocked("a"));
    EXPECT_TRUE(store->is_unlocked("b"));
    // Only the registered names are written, as name=1 and in order, with one line for a even
    // though it was announced twice.
    EXPECT_EQ(read_text(file), "a=1\nb=1\n");
}

TEST_F(StoreTest, EveryListenerHearsTheNameAndAnEndedWaitHearsNothing)
{
    const auto store = make_store();
    Listener first(*store);
    Listener second(*store);
    Listener left(*store);
    ClogCapture quiet;
    store->register_achievement("a");
    store->trigger_achievement("a");
    first.announcer->on_wait();
    second.announcer->on_wait();
    left.announcer->on_wait();
    // This announcer had been waiting but ended its wait before the update, so it hears nothing
    // while the other two each hear a.
    left.announcer->cancel_wait();
    store->update();
    EXPECT_THAT(first.heard, ElementsAre("a"));
    EXPECT_THAT(second.heard, ElementsAre("a"));
    EXPECT_THAT(left.heard, IsEmpty());

    // An announcer that ends its wait alone leaves the store with no
    // listener: the queue waits.
    store->register_achievement("b");
    store->trigger_achievement("b");
    // The announcement of a already ended second's wait, so once first cancels and is dropped, no
    // announcer is waiting.
    first.announcer->on_wait();
    first.announcer->cancel_wait();
    first.announcer.reset();
    store->update();
    EXPECT_FALSE(store->is_unlocked("b"));
}

TEST_F(StoreTest, SaveWritesRegisteredNamesInByteOrder)
{
    // The unregistered stale line is dropped on save. B's 0 is replaced by the announcement.
    write_text(file, "stale=1\nB=0\n");
    const auto store = make_store();
    ClogCapture quiet;
    unlock(*store, {"a", "B"});
    store->register_achievement("later");
    store->save();
    // B (0x42) sorts before a (0x61) in byte order. The name later is registered but never
    // announced, so it is written with 0.
    EXPECT_EQ(read_text(file), "B=1\na=1\nlater=0\n");
    EXPECT_FALSE(boost::filesystem::exists(temporary));
}

TEST_F(StoreTest, NamesSurviveARestartAndLineBreaksAreRefused)
{
    ClogCapture quiet;
    {
        const auto store = make_store();
        unlock(*store, {"a=b", "=", ""});
        // Each pair gives a name with a line break and the escaped form that the warning quotes.
        for (const auto& [name, written] : {std::pair{"x\ny", "x\\ny"}, {"carriage\r", "carriage\\r"}}) {
            ClogCapture log;
            store->register_achievement(name);
            store->trigger_achievement(name);
            EXPECT_THAT(log.text(),
                        HasSubstr(std::string("\tAchievement name with a line break refused: ") + written + "\n"));
            EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("pushed")));
        }
        store->save();
    }
    // Byte order puts "" before "=" before "a=b". The reader splits each line at its last "=", so
    // a line such as "a=b=1" reads back as a=b with 1.
    EXPECT_EQ(read_text(file), "=1\n==1\na=b=1\n");
    const auto store = make_store();
    for (const char* name : {"a=b", "=", ""}) {
        store->register_achievement(name);
        EXPECT_TRUE(store->is_unlocked(name)) << name;
    }
}

// The file holds its names only within the reader's limit: a name that would
// pass it is refused when registered, and those taken come back unlocked
// after a restart.
TEST_F(StoreTest, NamesPastTheFileLimitAreRefusedAndTheRestSurviveARestart)
{
    ClogCapture quiet;
    // "<name>=1\n" fills the file to its limit.
    const std::string longest(os::text_file_limit - 3, 'n');
    {
        const auto store = make_store();
        // A 1 MiB name and one byte past longest, whose line of limit-2+3 bytes overshoots the
        // limit by one. Both are refused, and the warning quotes 128 bytes from each end and gives
        // the length.
        for (const std::string& name : {std::string(std::size_t{1} << 20, 'x'), std::string(longest.size() + 1, 'y')}) {
            ClogCapture log;
            store->register_achievement(name);
            store->trigger_achievement(name);
            EXPECT_THAT(log.text(), HasSubstr("\tAchievement name past the size limit of the file refused: " +
                                              name.substr(0, 128) + "\xe2\x80\xa6" + name.substr(name.size() - 128) +
                                              " (" + std::to_string(name.size()) + " bytes)\n"));
            EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("pushed")));
        }
        unlock(*store, {longest});
        ClogCapture log;
        // The file now holds longest plus "=1\n", which is exactly the limit, so even "" (a line
        // of "=0\n", 3 bytes) would pass it.
        store->register_achievement("");
        EXPECT_THAT(log.text(), HasSubstr("\tAchievement name past the size limit of the file refused: \n"));
        // Registering longest again adds no line, so the save still fits.
        store->register_achievement(longest);
        store->save();
    }
    // The saved file fills the limit exactly, and the reader still takes a file of this size.
    EXPECT_EQ(boost::filesystem::file_size(file), os::text_file_limit);
    const auto store = make_store();
    store->register_achievement(longest);
    EXPECT_TRUE(store->is_unlocked(longest));
}

// A refused or unknown name of any size costs one warning line of a few
// hundred bytes, which names its length; so does a long name of the file.
TEST_F(StoreTest, LongNamesAreQuotedInBoundedWarnings)
{
    const std::string name(std::size_t{1} << 20, 'n');
    const std::string line_break = name + "\n";
    // A line of exactly the limit, which the reader takes, with a key of limit-3 bytes.
    const std::string line_of_the_file = std::string(os::text_file_limit - 3, 'f') + "=0\n";
    write_text(file, line_of_the_file);
    const struct {
        const char* warning;
        std::function<void(std::unique_ptr<achievements::Manager>&)> act;
        std::size_t length;
    } cases[] = {
        {"\tAchievement parsing ::: Line --- Key : ",
         [this](auto& store) { store = std::make_unique<achievements::Manager>(file); }, line_of_the_file.size() - 3},
        {"\tAchievement triggered C++ ::: ", [&](auto& store) { store->trigger_achievement(name); }, name.size()},
        {"\tAchievement name past the size limit of the file refused: ",
         [&](auto& store) { store->register_achievement(name); }, name.size()},
        {"\tAchievement name with a line break refused: ",
         [&](auto& store) { store->register_achievement(line_break); }, line_break.size()},
    };
    // Empty until the first case builds the store from the file, so the cases rely on running in
    // this order.
    std::unique_ptr<achievements::Manager> store;
    for (const auto& c : cases) {
        ClogCapture log;
        c.act(store);
        SCOPED_TRACE(c.warning);
        std::istringstream warnings(log.text());
        std::vector<std::string> quoting;
        for (std::string line; std::getline(warnings, line);)
            if (line.find(c.warning) != std::string::npos)
                quoting.push_back(line);
        // Only the line holding this warning counts, and it must appear once. If it doesn't, the
        // message shows at most 1000 bytes of the log.
        ASSERT_EQ(quoting.size(), 1u) << log.text().substr(0, 1000);
        EXPECT_THAT(quoting[0], HasSubstr("\xe2\x80\xa6"));
        EXPECT_THAT(quoting[0], HasSubstr(" (" + std::to_string(c.length) + " bytes)"));
        // The 128 bytes quoted from each end, plus the prefix and the length, stay under this
        // bound even for the 1 MiB name.
        EXPECT_LT(quoting[0].size(), 512u);
    }
}

// The store's file is left as it was when the temporary cannot be opened;
// the announcement stands in memory.
TEST_F(StoreTest, UnopenableTemporaryLeavesTheFile)
{
    write_text(file, "a=0\n");
    // A directory stands in the temporary's place, so the save can't open it for writing.
    boost::filesystem::create_directory(temporary);
    const auto store = make_store();
    ClogCapture log;
    unlock(*store, {"a"});
    EXPECT_THAT(log.text(), HasSubstr("\tUnable to open Achievement file for saving :: " + file.string() + "\n"));
    EXPECT_EQ(read_text(file), "a=0\n");
    // The failed save doesn't undo the unlock held in memory.
    EXPECT_TRUE(store->is_unlocked("a"));
}

// A full disk: the file-size limit stops the write part-way.
TEST_F(StoreTest, FailedWriteKeepsTheOldFile)
{
    const std::string old_bytes = "a=0\nlong_name_of_an_achievement=0\n";
    write_text(file, old_bytes);
    const auto store = make_store();
    // Registering the long name makes the save 34 bytes, past the 8-byte limit set below, whereas
    // "a=1\n" alone would fit.
    store->register_achievement("long_name_of_an_achievement");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 8;
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with an error the store can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ClogCapture log;
    unlock(*store, {"a"});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_THAT(log.text(), HasSubstr("\tUnable to write Achievement file for saving :: " + file.string() + "\n"));
    EXPECT_EQ(read_text(file), old_bytes);
    // The partial temporary is removed rather than left or renamed over the file.
    EXPECT_FALSE(boost::filesystem::exists(temporary));
    EXPECT_TRUE(store->is_unlocked("a"));
}

TEST_F(StoreTest, FailedReplacementIsReported)
{
    // A non-empty directory where the file belongs: the store reads it as no file, and the
    // finished temporary can't be renamed over it.
    boost::filesystem::create_directories(file / "in_the_way");
    const auto store = make_store();
    ClogCapture log;
    unlock(*store, {"a"});
    EXPECT_THAT(log.text(), HasSubstr("\tUnable to replace Achievement file :: " + file.string() + " :: "));
    EXPECT_TRUE(boost::filesystem::is_directory(file));
    EXPECT_FALSE(boost::filesystem::exists(temporary));
    EXPECT_TRUE(store->is_unlocked("a"));
}

} // namespace
