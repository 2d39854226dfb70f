// The cost of what a screen reader does when it meets a toolbar: asking the window for its
// accessible object and reading every child's name, role and state, for a 30-command toolbar,
// as a ratio to one repaint of that toolbar measured in the same run (goal: at most 1x).
//
//   access_bench [--quick]     --quick: fewer rounds
//
// Under ctest it runs in quick form and fails only when what it reads is wrong (a missing
// child, an empty name), never on timing.
#include <windows.h>
#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "accessibility/com_ptr.h"
#include "bench_host.h"
#include "manager/toolbar_manager.h"
#include "platform/application.h"
#include "platform/form.h"
#include "toolbar/toolbar_window.h"

using namespace kestrel;
using access::ComPtr;

namespace {

constexpr int kCommands = 30;
constexpr int kGroupSize = 5;
constexpr long kChildren = kCommands + kCommands / kGroupSize - 1;  // commands and separators

// A host form whose manager holds one 30-command floating toolbar.
class Host : public platform::Form {
public:
    Host() : Form(nullptr) {
        Border = platform::BorderStyle::None;
        SetBounds(0, 600, 300, 100);
        Handle();
        tbm = &Create<TToolbarManager>();
        tbCategory& category = tbm->Categories.Add("Bench");
        auto toolbar = bench::BenchToolbar(category, kCommands, kGroupSize, [](tbCommand& c, int i) {
            c.Toggle = i % 4 == 0;
            c.Shortcut = static_cast<uint16_t>(i % 2 ? 0 : ('A' + i % 26) | 0x4000);
        });
        tbm->Toolbars.Add(std::move(toolbar));
        tbm->CreateToolbarWindows();
        Show();
    }

    TfrmTB& Bar() { return *dynamic_cast<TfrmTB*>(tbm->Toolbars.Find("Bench")->Window); }

    TToolbarManager* tbm = nullptr;
};

// The whole tree once, as a client reads it; false when something is missing.
bool ReadTree(HWND window) {
    ComPtr<IAccessible> object;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(object.Receive())) != S_OK)
        return false;
    long count = 0;
    if (object->get_accChildCount(&count) != S_OK || count != kChildren) return false;
    bool ok = true;
    for (long id = 1; id <= count; ++id) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        BSTR name = nullptr;
        VARIANT role, state;
        const HRESULT named = object->get_accName(child, &name);
        ok &= object->get_accRole(child, &role) == S_OK && role.vt == VT_I4;
        ok &= object->get_accState(child, &state) == S_OK && state.vt == VT_I4;
        // Separators have no name; every command has one.
        ok &= role.lVal == ROLE_SYSTEM_SEPARATOR ? named == S_FALSE : (named == S_OK && name && name[0]);
        SysFreeString(name);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    const int result = bench::Run(argc, argv, [](bool quick) {
        int status = 0;
        Host host;
        TfrmTB& bar = host.Bar();
        // Two rows, so that the whole toolbar is on the screen.
        int width = 700;
        int height = bar.Height();
        bar.FitSize(0, 0, width, height);
        bar.ApplyBounds(20, 20, width, height);
        platform::Application::Instance().ProcessMessages();
        const int rounds = quick ? 50 : 1000;

        // Baseline: the whole toolbar repainted and the paint carried out.
        const auto p0 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            bar.Repaint();
            UpdateWindow(bar.Handle());
        }
        GdiFlush();
        const double repaint = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p0).count() / rounds;

        bool ok = true;
        const auto a0 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) ok &= ReadTree(bar.Handle());
        const double tree = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a0).count() / rounds;

        std::printf("accessible tree of a %d-command toolbar (object, and name, role, state of %ld children): %.4f ms\n",
                    kCommands, kChildren, tree);
        std::printf("  baseline: one repaint of that toolbar: %.4f ms\n", repaint);
        std::printf("  ratio: %.2fx a repaint (goal: at most 1x)\n", tree / repaint);
        if (!ok) {
            std::printf("FAILED: the tree read back incomplete or wrong\n");
            status = 1;
        }
        return status;
    });
    CoUninitialize();
    return result;
}
