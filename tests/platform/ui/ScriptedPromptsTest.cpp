#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

using platform::Answer;
using platform::ScriptedPrompts;

TEST(ScriptedPrompts, RecordsMessagesAndAnswersInOrder)
{
    ScriptedPrompts prompts;
    prompts.expectQuestion(true, "löschen").expectInput(QString("Muster AG")).expectSaveFile(std::nullopt);

    prompts.message("Fehler bei DB-Zugriff!", platform::MessageKind::Error);
    EXPECT_TRUE(prompts.question("Wollen Sie den Offenen Posten wirklich löschen?"));
    EXPECT_EQ(prompts.input("Neue Buchhaltung", "Name", ""), QString("Muster AG"));
    EXPECT_EQ(prompts.saveFile("Speichern", "", ""), std::nullopt);

    EXPECT_EQ(prompts.messages(), QStringList{"Fehler bei DB-Zugriff!"});
    EXPECT_TRUE(prompts.unexpected().isEmpty());
    EXPECT_TRUE(prompts.pendingExpectations().isEmpty());
}

TEST(ScriptedPrompts, UnexpectedPromptIsRecordedAndDeclined)
{
    ScriptedPrompts prompts;
    prompts.expectQuestion(Answer::Yes, "speichern");

    EXPECT_EQ(prompts.openFile("Öffnen", "", ""), std::nullopt);           // wrong kind
    EXPECT_EQ(prompts.questionWithCancel("Wirklich löschen?"), Answer::No); // wrong text
    EXPECT_EQ(prompts.unexpected().size(), 2);
    // Neither call consumed the one queued expectation, so it is still pending.
    EXPECT_EQ(prompts.pendingExpectations().size(), 1);
}
