#include "platform/LastError.h"
#include "shell/CommandRegistry.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace C = EditorCommands;

// A handler that throws (memory gone, a test's fake) is caught where the command ran, recorded under the
// command's tag, and the caller goes on.
TEST(CommandRegistry, AThrowingHandlerIsRecordedUnderTheCommandsTag)
{
    CommandRegistry registry;
    LastError rec;
    registry.setErrorRecord(&rec);
    int after = 0;
    registry.add(C::mnuHelpAbout, [] { throw std::runtime_error("no picture"); });
    registry.addIndexed(C::mnuTMhelp, [](int) { throw std::bad_alloc(); });
    registry.add(C::mnuAppsImageViewer, [] { throw 42; }, CommandFlag::None, {}, nullptr, "ED_mnuAppsImageViewer_Click");
    registry.add(C::mnuHelpTips, [&] { ++after; });

    EXPECT_TRUE(registry.run("mnuHelpAbout"));
    EXPECT_EQ(rec.LastErrorTag, "mnuHelpAbout_Click");
    EXPECT_EQ(rec.LastErrorDescription, "no picture");
    EXPECT_TRUE(registry.run("mnuTMhelp(3)"));
    EXPECT_EQ(rec.LastErrorTag, "mnuTMhelp_Click") << "an array's tag has no index";
    EXPECT_EQ(rec.LastErrorDescription, QString::fromLocal8Bit(std::bad_alloc().what()));
    EXPECT_TRUE(registry.run("mnuAppsImageViewer"));
    EXPECT_EQ(rec.LastErrorTag, "ED_mnuAppsImageViewer_Click") << "a tag of its own";
    EXPECT_EQ(rec.LastErrorDescription, "unknown error");

    // A handler that finishes leaves the record alone.
    EXPECT_TRUE(registry.run("mnuHelpTips"));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(rec.LastErrorTag, "ED_mnuAppsImageViewer_Click");
}

TEST(CommandRegistry, RunAsRecordsUnderTheCallersTagOrNotAtAll)
{
    CommandRegistry registry;
    LastError rec;
    registry.setErrorRecord(&rec);
    registry.add(C::mnuEditCopy, [] { throw std::runtime_error("clipboard gone"); });
    EXPECT_TRUE(registry.runAs("mnuEditCopy", "mnuRHMCopy_Click"));
    EXPECT_EQ(rec.LastErrorTag, "mnuRHMCopy_Click");
    rec = LastError();
    EXPECT_TRUE(registry.runAs("mnuEditCopy", QString()));
    EXPECT_TRUE(rec.LastErrorTag.isEmpty()) << "an item that ignores its failures records nothing";
    // Nothing runs for an unknown or unready name.
    EXPECT_FALSE(registry.run("mnuNoSuchItem"));
    registry.add(C::mnuWizSpeedy, [] { throw std::runtime_error("ran"); }, CommandFlag::None, [] { return false; });
    EXPECT_FALSE(registry.run("mnuWizSpeedy"));
    EXPECT_TRUE(rec.LastErrorTag.isEmpty());
}

// Registrations inside a batch, nested ones too, are announced once when the outer batch ends; a batch in
// which nothing changed announces nothing; outside a batch every change is announced at once.
TEST(CommandRegistry, ABatchAnnouncesItsChangesOnceAtItsEnd)
{
    CommandRegistry registry;
    int announced = 0;
    QObject::connect(&registry, &CommandRegistry::changed, [&] { ++announced; });
    QObject owner;
    {
        const CommandRegistry::Batch outer(registry);
        registry.add(C::mnuHelpAbout, [] {}, CommandFlag::None, {}, &owner);
        {
            const CommandRegistry::Batch inner(registry);
            registry.addIndexed(C::mnuTMhelp, [](int) {});
            registry.readinessChanged();
        }
        registry.add(C::mnuHelpTips, [] {});
        EXPECT_EQ(announced, 0);
        EXPECT_TRUE(registry.available("mnuHelpAbout")) << "registered at once, only announced later";
    }
    EXPECT_EQ(announced, 1);
    {
        const CommandRegistry::Batch refused(registry);
        registry.add(C::mnuHelpAbout, [] {}); // a second registration of a name is refused
    }
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(registry.duplicates(), QStringList{"mnuHelpAbout"});
    registry.removeCommandsOf(&owner);
    registry.add(C::mnuEditCopy, [] {});
    EXPECT_EQ(announced, 3);
    EXPECT_FALSE(registry.available("mnuHelpAbout"));
}
