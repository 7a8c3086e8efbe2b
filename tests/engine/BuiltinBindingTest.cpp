#include "engine/BuiltinTable.h"
#include "engine/ScriptEngine.h"
#include "engine/builtins/BuiltinContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuiltinBinding, EveryEntryIsBoundOnce)
{
    const BuiltinEntry* table = GetBuiltinTable();
    const BuiltinBindingReport& report = GetBuiltinBindingReport();
    for (int i = 0; i < kBuiltinCount; ++i) {
        // Never two handlers for one name, and never none.
        EXPECT_EQ(report.TimesBound[i], 1) << table[i].Name;
        EXPECT_TRUE(table[i].Handler != nullptr) << table[i].Name;
        // A function of its numbers alone reads as many as a call has: one count.
        if (table[i].OnNumbers) {
            EXPECT_EQ(table[i].MinArgs, table[i].MaxArgs) << table[i].Name;
        }
    }
    // Every bound name is in the table.
    for (const std::string& name : report.UnknownNames)
        ADD_FAILURE() << "a family binds " << name << ", which the table does not have";
}

// A family's own state: one object per type, kept between calls.
struct CounterState : BuiltinFamilyState
{
    int Calls = 0;
};
struct OtherState : BuiltinFamilyState
{
    int Calls = 0;
};

TEST(BuiltinContext, AFamilysStateIsMadeOnceAndKeptPerType)
{
    BuiltinContext& context = g_ScriptEngine.Context();
    ++context.FamilyState<CounterState>().Calls;
    ++context.FamilyState<CounterState>().Calls;
    EXPECT_EQ(context.FamilyState<CounterState>().Calls, 2);
    EXPECT_EQ(context.FamilyState<OtherState>().Calls, 0);
    EXPECT_NE(static_cast<void*>(&context.FamilyState<CounterState>()),
              static_cast<void*>(&context.FamilyState<OtherState>()));
}

}  // namespace
