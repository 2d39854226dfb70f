// Shared by the manager and editor-window tests: a fixture that records every platform error,
// every message box text and every trace line, and builds editor windows on request.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../unit/test_support.h"
#include "demo/main_form.h"
#include "manager/program_state.h"
#include "manager/toolbar_manager.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_window.h"
#include "ui_test_support.h"

namespace kestrel::test {

class ManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        managersBefore_ = ManagerProgram().ManagerCount;
    }
    void TearDown() override {
        UiTest::TearDown();
        // Every test frees what it made: the program-wide bookkeeping is as it was.
        EXPECT_EQ(ManagerProgram().ManagerCount, managersBefore_);
    }

    // An editor window, loaded, whose manager uses `autoSave` (empty: no arrangement file).
    static std::unique_ptr<demo::TMainForm> MakeEditor(const std::string& autoSave,
                                                       const std::function<void(demo::TMainForm&)>& beforeLoad = {}) {
        auto form = std::make_unique<demo::TMainForm>(nullptr);
        form->tbm->AutoSaveFile = autoSave;
        if (beforeLoad) beforeLoad(*form);
        form->FinishCreate();
        return form;
    }

    static TfrmTB* WindowOf(TToolbarManager& tbm, const std::string& name) {
        tbToolbar* t = tbm.Toolbars.Find(name);
        return t ? dynamic_cast<TfrmTB*>(t->Window) : nullptr;
    }

    // The whole toolbar collection in its stored form, windows' positions included.
    static std::vector<uint8_t> Records(TToolbarManager& tbm) {
        MemoryStream stream;
        tbm.Toolbars.SaveToStream(stream);
        return stream.Bytes();
    }

    static bool FileThere(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    RecordingMessages messages;
    ScopedMessageSink messageGuard{messages};
    TempDir temp;

private:
    int managersBefore_ = 0;
};

}  // namespace kestrel::test
