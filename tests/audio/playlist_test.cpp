// Playlists: passes, endless lists, transitions to another list.

#include "audio_fixture.h"

#include "audio/playlist.h"

#include <gmock/gmock.h>

using namespace audio_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test starts the library over six files named A, B, C, X, Y and Z, each of five blocks.
class PlaylistTest : public AudioTest {
protected:
    void SetUp() override
    {
        // Longer than the four blocks of a fill, so that a fill opens one file.
        for (const char* name : {"A", "B", "C", "X", "Y", "Z"})
            write_ogg(sfx / (std::string(name) + ".ogg"), stereo(5 * block_frames));
        start();
    }

    // The sound name of the file the record has open.
    static std::string opened(const std::shared_ptr<audio::SourceData>& record)
    {
        // A record that holds no file gives "(none)".
        if (!record->file)
            return "(none)";
        // Finds the name by comparing the record's file data with each entry of
        // filenameToFileData, and gives "(unknown)" when none matches.
        for (const auto& entry : audio::filenameToFileData)
            if (entry.second == record->file->data)
                return entry.first;
        return "(unknown)";
    }

    // The files the playlist opens from now on, the one open first, until it
    // finishes or `limit` files have been named.
    static std::vector<std::string> walk(const std::shared_ptr<audio::SourceData>& record, std::size_t limit)
    {
        // Holds audio_mutex around the direct calls to advance_playlist, the same lock
        // UnknownNameInATransitionFailsWhenReached takes before it calls the function itself.
        boost::lock_guard<boost::mutex> lock(audio::audio_mutex);
        std::vector<std::string> names{opened(record)};
        // The walk stops when advance_playlist returns true, once the list is done, or at limit; a
        // list of A, B, C played with loops 2 names six files.
        while (names.size() < limit && !audio::advance_playlist(record))
            names.push_back(opened(record));
        return names;
    }

    std::shared_ptr<audio::SourceData> record_of(std::uint32_t id) const
    {
        // Goes from the audio ID to its source and then to that source's record; with at(), an
        // unknown ID throws std::out_of_range.
        return audio::sourceToSourceData.at(audio::idToSource.at(id));
    }
};

// Loops 2 plays the list twice, loops 1 once, and loops 0 runs until the limit of 20.
TEST_F(PlaylistTest, PassesThroughTheList)
{
    const std::vector<std::string> abc{"A", "B", "C"};
    EXPECT_THAT(walk(record_of(audio::playSound(abc, 2, 5)), 20), ElementsAre("A", "B", "C", "A", "B", "C"));
    EXPECT_THAT(walk(record_of(audio::playSound(abc, 1, 5)), 20), ElementsAre("A", "B", "C"));
    EXPECT_EQ(walk(record_of(audio::playSound(abc, 0, 5)), 20).size(), 20u);

    const auto finished = record_of(audio::playSound(abc, 1, 5));
    walk(finished, 20);
    // A finished record keeps loops at -1 and its position at 0.
    EXPECT_EQ(finished->loops, -1);
    EXPECT_EQ(finished->position, 0u);
}

// A priority of 7.5 is accepted, and the files opened after the first keep it.
TEST_F(PlaylistTest, LaterFilesKeepThePriorityOfTheRequest)
{
    const auto record = record_of(audio::playSound(std::vector<std::string>{"A", "B"}, 0, 7.5));
    walk(record, 4);
    EXPECT_EQ(record->file->priority, 7.5);
}

TEST_F(PlaylistTest, TransitionContinuesAfterTheCurrentIndex)
{
    const std::uint32_t id = audio::playMusic({"A", "B", "C"}, 0);
    const auto record = record_of(id);
    EXPECT_THAT(walk(record, 2), ElementsAre("A", "B"));
    audio::transitionIdTo(id, {"X", "Y", "Z"});
    // B is at index 1, so the new list starts from index 2: Z comes first, then X and Y.
    EXPECT_THAT(*record->playlist, ElementsAre("Z", "X", "Y"));
    // The file that was playing stays open through the transition.
    EXPECT_EQ(opened(record), "B");
    EXPECT_THAT(walk(record, 5), ElementsAre("B", "Z", "X", "Y", "Z"));
}

TEST_F(PlaylistTest, TransitionOfASoundDuringItsSecondFile)
{
    const std::uint32_t id = audio::playSound(std::vector<std::string>{"A", "B", "C"}, 2, 5);
    const auto record = record_of(id);
    walk(record, 2);
    audio::transitionIdTo(id, {"X", "Y", "Z"});
    // The list goes on from the index after B's; the passes are those left.
    EXPECT_THAT(walk(record, 20), ElementsAre("B", "Z", "X", "Y", "Z"));
}

TEST_F(PlaylistTest, TransitionToAnEmptyListFinishesAtTheEndOfTheFile)
{
    const std::uint32_t id = audio::playMusic({"A", "B"}, 0);
    const auto record = record_of(id);
    // An empty list lets the open file A play to its end, and then the playlist finishes.
    audio::transitionIdTo(id, {});
    EXPECT_TRUE(record->playlist->empty());
    ClogCapture log;
    EXPECT_THAT(walk(record, 20), ElementsAre("A"));
    EXPECT_EQ(record->loops, -1);
    EXPECT_EQ(log.text(), "");
}

// The list starts at A, index 0, so the transition puts "nothing" next, and the transition itself
// does not check the names.
TEST_F(PlaylistTest, UnknownNameInATransitionFailsWhenReached)
{
    const std::uint32_t id = audio::playMusic({"A", "B"}, 0);
    audio::transitionIdTo(id, {"A", "nothing"});
    const auto record = record_of(id);
    ClogCapture log;
    // The lock is taken here because advance_playlist is called directly, not through walk.
    boost::lock_guard<boost::mutex> lock(audio::audio_mutex);
    // On the unknown name advance_playlist returns false and leaves the record with no file,
    // logging why.
    EXPECT_FALSE(audio::advance_playlist(record));
    EXPECT_FALSE(record->file);
    EXPECT_THAT(log.text(), HasSubstr("\tadvance_playlist() failed on creating file instance. Exception was: \n"));
    EXPECT_THAT(log.text(), HasSubstr("\tfilename nothing not found. \n"));
}

} // namespace
