// The `audio` Lua module: argument reading, results and argument errors.

#include "audio/audio_fixture.h"

#include "audio/lua/audio_module.h"

#include <gmock/gmock.h>

#include <AL/al.h>

#include <lua.hpp>

using namespace audio_test;
using ::testing::HasSubstr;

namespace {

// Each sound is four blocks plus 1000 frames at the slow rate, so it is still playing while a test
// checks it.
class LuaAudioTest : public AudioTest {
protected:
    void SetUp() override
    {
        write_ogg(sfx / "long.ogg", stereo(4 * block_frames + 1000, slow_rate));
        write_ogg(sfx / "2.ogg", stereo(4 * block_frames + 1000, slow_rate, 660));
        write_ogg(music / "tune.ogg", stereo(4 * block_frames + 1000, slow_rate, 330));
        L = luaL_newstate();
        luaL_openlibs(L);
        // Opening the module starts the library, which loads the files written above.
        luaopen_audio(L);
        ASSERT_TRUE(audio::isInitialised);
    }

    void TearDown() override { lua_close(L); }

    // Runs a chunk; its results joined by ",", or "error: " and the message.
    std::string run(const std::string& code)
    {
        // The stack height is saved so that both the error path and the result path restore it.
        const int base = lua_gettop(L);
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            std::string message = std::string("error: ") + lua_tostring(L, -1);
            lua_settop(L, base);
            return message;
        }
        std::string results;
        // Walks every result the chunk returned, from base+1 to the top.
        for (int i = base + 1; i <= lua_gettop(L); ++i) {
            append_tostring(i, results);
            if (i < lua_gettop(L))
                results += ",";
        }
        lua_settop(L, base);
        return results;
    }

    // Appends Lua's own text of the value at `index`.
    void append_tostring(int index, std::string& out)
    {
        // Going through Lua's own tostring gives "2" for an integer ID and "0.5" for a float.
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, index);
        lua_call(L, 1, 1);
        out += lua_tostring(L, -1);
        lua_pop(L, 1);
    }

    // Goes from an audio ID to its source and then to that source's record.
    std::shared_ptr<audio::SourceData> record_of(std::uint32_t id) const
    {
        return audio::sourceToSourceData.at(audio::idToSource.at(id));
    }

    lua_State* L = nullptr;
};

TEST_F(LuaAudioTest, PlaySoundReadsNamesLoopsAndPriority)
{
    // With no loop count the default is 1 pass, and with no priority the default is 5.
    EXPECT_EQ(run("return audio.playSound('long')"), "2");
    EXPECT_EQ(record_of(2)->loops, 1);
    EXPECT_EQ(record_of(2)->file->priority, 5);
    EXPECT_EQ(run("return audio.playSound({'long', '2'}, 0, 7)"), "3");
    EXPECT_EQ(record_of(3)->loops, 0);
    EXPECT_EQ(record_of(3)->file->priority, 7);
    // A numeric string is no loop count; 2.9 is two passes.
    EXPECT_EQ(run("return audio.playSound('long', '3')"), "4");
    EXPECT_EQ(record_of(4)->loops, 1);
    // 2.9 is truncated to 2 loops, and the string '1' given as a priority leaves it at 5.
    EXPECT_EQ(run("return audio.playSound('long', 2.9, '1')"), "5");
    EXPECT_EQ(record_of(5)->loops, 2);
    EXPECT_EQ(record_of(5)->file->priority, 5);
    EXPECT_EQ(run("return audio.playSound('long', -1.5)"), "6");
    EXPECT_EQ(record_of(6)->loops, -1);
    // A huge number is clamped to 2147483647.
    EXPECT_EQ(run("return audio.playSound('long', 1e300)"), "7");
    EXPECT_EQ(record_of(7)->loops, 2147483647);
    EXPECT_EQ(run("return audio.playSound('unknown')"), "0");
}

TEST_F(LuaAudioTest, NoNameGivesNoResult)
{
    for (const char* call : {"audio.playSound({})", "audio.playSound(5)", "audio.playSound()",
                             "audio.playMusic(nil, 1)", "audio.playSound({nil, 'long'})"})
        EXPECT_EQ(run(std::string("return select('#', ") + call + ")"), "0") << call;
    EXPECT_EQ(audio::nextID, 2u);
}

TEST_F(LuaAudioTest, ListElementsMustBeStrings)
{
    // A non-string element raises a Lua error before any ID is taken. The message names playSound
    // even when playMusic is called.
    EXPECT_THAT(run("audio.playSound({'long', 5})"),
                HasSubstr("audio.playSound: table contents: expected string, got number"));
    EXPECT_THAT(run("audio.playMusic({'tune', {}})"),
                HasSubstr("audio.playSound: table contents: expected string, got table"));
    EXPECT_EQ(audio::nextID, 2u);
}

TEST_F(LuaAudioTest, PlayMusicRestartsWithTheNewList)
{
    // Music always gets audio ID 1 and plays on the first source.
    EXPECT_EQ(run("return audio.playMusic({'tune', 'long'}, 0)"), "1");
    EXPECT_EQ(record(0)->loops, 0);
    // A second playMusic restarts that source with the new list and the default of 1 loop.
    EXPECT_EQ(run("return audio.playMusic('long')"), "1");
    EXPECT_EQ(record(0)->loops, 1);
    EXPECT_EQ(record(0)->file->data, audio::filenameToFileData.at("long"));
}

TEST_F(LuaAudioTest, TransitionChecksItsArguments)
{
    run("audio.playMusic({'tune', 'long'}, 0)");
    EXPECT_THAT(run("audio.transitionIdTo(1, 'long')"),
                HasSubstr("audio.transitionIdTo: file section table: expected table, got string"));
    EXPECT_THAT(run("audio.transitionIdTo('1', {'long'})"),
                HasSubstr("audio.transitionIdTo: audioID: expected number, got string"));
    EXPECT_THAT(run("audio.transitionIdTo(1, {'long', true})"),
                HasSubstr("audio.transitionIdTo: table contents: expected string, got boolean"));
    // The failed calls left the playlist alone. It holds the names of playMusic({'tune', 'long'})
    // in reverse order.
    EXPECT_THAT(*record(0)->playlist, ::testing::ElementsAre("long", "tune"));
    EXPECT_EQ(run("return select('#', audio.transitionIdTo(1, {'2', 'long'}))"), "0");
    // The new list is stored reversed in the same way.
    EXPECT_THAT(*record(0)->playlist, ::testing::ElementsAre("long", "2"));
}

TEST_F(LuaAudioTest, StopPauseResumeTakeAnIdOrAName)
{
    run("audio.playSound('long')");  // audio ID 2
    run("audio.playSound('2')");     // the sound named "2", audio ID 3
    const unsigned by_id = audio::idToSource.at(2), named = audio::idToSource.at(3);
    const auto state = [](unsigned source) { return source_int(source, AL_SOURCE_STATE); };

    ClogCapture log;
    // Arguments that are neither an ID nor a name are ignored without a log line.
    run("audio.stopSound(true) audio.pauseSound({}) audio.resumeSound() audio.stopSound(nil)");
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(state(by_id), AL_PLAYING);

    run("audio.pauseSound('2')");
    EXPECT_EQ(state(named), AL_PAUSED);
    EXPECT_EQ(state(by_id), AL_PLAYING);
    // The unknown name beside '2' doesn't stop the sound named 2 from resuming.
    run("audio.resumeSound('ignored', '2')");
    EXPECT_EQ(state(named), AL_PLAYING);
    // A number is an audio ID, so this stops ID 2 and leaves the sound named 2 playing.
    run("audio.stopSound(2)");
    EXPECT_EQ(state(by_id), AL_STOPPED);
    EXPECT_EQ(state(named), AL_PLAYING);
}

TEST_F(LuaAudioTest, VolumesAndGroups)
{
    EXPECT_EQ(run("return audio.getMusicVolume()"), "0.5");
    run("audio.setSoundVolume(0.2) audio.setMusicVolume('0.25')");
    // The volume is stored as a float, so 0.2 reads back as the nearest float value.
    EXPECT_EQ(run("return string.format('%.17g', audio.getSoundVolume())"), "0.20000000298023224");
    // The numeric string '0.25' is accepted as a number and is exact as a float.
    EXPECT_EQ(run("return audio.getMusicVolume()"), "0.25");
    EXPECT_THAT(run("audio.setSoundVolume({})"), HasSubstr("bad argument #1 to 'setSoundVolume' (number expected, got table)"));
    EXPECT_THAT(run("audio.setMusicVolume()"), HasSubstr("bad argument #1 to 'setMusicVolume' (number expected, got no value)"));
    EXPECT_THAT(run("audio.print_playlist('x')"), HasSubstr("bad argument #1 to 'print_playlist'"));

    run("audio.playMusic('tune') audio.playSound('long') audio.pauseAll()");
    EXPECT_EQ(source_int(audio::sources[0], AL_SOURCE_STATE), AL_PAUSED);
    // The arguments are ignored. Every paused source resumes, including the sound on the second
    // source.
    run("audio.resumeAll(1, 2)");
    EXPECT_EQ(source_int(audio::sources[1], AL_SOURCE_STATE), AL_PLAYING);
    run("audio.stopAll()");
    EXPECT_EQ(source_int(audio::sources[0], AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(LuaAudioTest, TableHasTheNineteenFunctions)
{
    // Counts every key of the module table, and checks that it is the table registered in
    // package.loaded.
    EXPECT_EQ(run("local n = 0 for _ in pairs(audio) do n = n + 1 end return n, package.loaded.audio == audio"),
              "19,true");
}

} // namespace
