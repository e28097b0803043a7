// The writers that keep the frame off the disk: the desktop's thread, and the end-of-frame one.
#include "platform/desktop/ThreadWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/FrameWriter.h"
#include "support/WriterGate.h"

namespace {

using Platform::StorageWriter;
using Strings = std::vector<std::string>;

// A write that notes its name; the writers run one write at a time, so a plain list will do.
StorageWriter::Write Note(Strings& written, std::string name) {
    return [&written, name] { written.push_back(name); };
}

// a1, b1, a2, a3: only the newest waiting write of a key runs, in the place its key first took.
void HandOverTwoKeys(StorageWriter& writer, Strings& written) {
    writer.Submit("a", Note(written, "a1"));
    writer.Submit("b", Note(written, "b1"));
    writer.Submit("a", Note(written, "a2"));
    writer.Submit("a", Note(written, "a3"));
}

TEST(ThreadWriter, WritesOnlyTheNewestWaitingWriteOfAKeyInTheOrderHandedOver) {
    Platform::Desktop::ThreadWriter writer;
    TestSupport::WriterGate gate;
    Strings written;
    writer.Submit("a", gate.Hold());
    gate.WaitUntilHeld();
    HandOverTwoKeys(writer, written);  // a's first write is running: a3 waits behind it
    gate.Open();
    writer.Wait();
    EXPECT_EQ(written, (Strings{"a3", "b1"}));
}

TEST(ThreadWriter, WaitReturnsOnceEverythingHandedOverHasRunOffTheCallersThread) {
    Platform::Desktop::ThreadWriter writer;
    writer.Wait();  // nothing handed over: returns at once
    Strings written;
    std::thread::id ranOn;
    writer.Submit("slow", [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ranOn = std::this_thread::get_id();
        // A write may hand over another; Wait waits for that one too.
        writer.Submit("next", Note(written, "handed over by a write"));
    });
    writer.Wait();
    EXPECT_EQ(written, Strings{"handed over by a write"});
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_NE(ranOn, std::thread::id());
}

TEST(ThreadWriter, RestsAfterARoundUntilSomeoneWaits) {
    Platform::Desktop::ThreadWriter writer(std::chrono::hours(1));
    TestSupport::WriterGate gate;
    Strings written;
    writer.Submit("a", gate.Hold());
    gate.WaitUntilHeld();  // what is handed over to a sleeping thread goes out at once
    writer.Submit("a", Note(written, "a1"));
    gate.Open();
    // a1 came during the round: it waits out the rest, and a newer write takes its place.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    writer.Submit("a", Note(written, "a2"));
    EXPECT_TRUE(written.empty());
    writer.Wait();
    EXPECT_EQ(written, Strings{"a2"});
}

TEST(ThreadWriter, WritesWhatWasHandedOverBeforeItStops) {
    Strings written;
    TestSupport::WriterGate gate;
    {
        // It stops without waiting out its rest.
        Platform::Desktop::ThreadWriter writer(std::chrono::hours(1));
        writer.Submit("gate", gate.Hold());
        gate.WaitUntilHeld();
        writer.Submit("last", Note(written, "last"));
        gate.Open();
    }
    EXPECT_EQ(written, Strings{"last"});
}

TEST(FrameWriter, WritesAtTheEndOfTheFrameOrWhenWaitedFor) {
    Platform::FrameWriter writer;
    Strings written;
    HandOverTwoKeys(writer, written);
    EXPECT_TRUE(written.empty()) << "nothing is written while the frame runs";
    writer.EndOfFrame();
    EXPECT_EQ(written, (Strings{"a3", "b1"}));

    writer.Submit("c", [&] {
        written.push_back("c");
        writer.Submit("d", Note(written, "d"));
    });
    writer.Wait();
    EXPECT_EQ(written, (Strings{"a3", "b1", "c", "d"}));
}

}  // namespace
