/*
 * Runs the nested message loops and keeps two stacks in the shared state, one of live runs and one
 * of modal windows. enterModal pushes onto them, runModal pumps messages until the run is done,
 * and endModal, called from a handler inside the loop, marks the run and frees the owner. The
 * stacks are popped when control is back in runModal.
 */
#include "user/modal.h"

#include <algorithm>

#include "display/backend.h"

namespace user {

namespace {

// Both endModal and runModal come here; clearing the flag first makes the second call do nothing.
void giveBackOwner(ModalRun& run) {
    if (!run.ownerDisabled) return;
    run.ownerDisabled = false;
    if (!findWindow(run.owner)) return;
    EnableWindow(run.owner, TRUE);
    if (Window* o = findWindow(run.owner); o && o->visible) activate(run.owner);
}

}  // namespace

void enterModal(ModalRun& run) {
    if (run.entered) return;
    run.entered = true;
    State& s = state();
    if (run.owner && IsWindowEnabled(run.owner)) {
        EnableWindow(run.owner, FALSE);
        run.ownerDisabled = true;
    }
    s.modalRuns.push_back(&run);
    if (!run.window) return;
    s.modal.push_back(run.window);
    if (Window* w = findWindow(run.window); w && w->top)
        display::backend().setModal(w->top->native, true);
}

int runModal(ModalRun& run) {
    State& s = state();
    enterModal(run);
    while (!run.done && (!run.window || IsWindow(run.window))) {
        MSG m;
        if (!GetMessage(&m, 0, 0, 0)) {
            // A real WM_QUIT was taken off the queue here, so it is posted again with its exit
            // code.
            if (!s.inputEnded) PostQuitMessage(static_cast<int>(m.wParam));
            if (!run.done) run.result = run.resultWhenInputEnds;
            break;
        }
        if (run.filter && run.filter(m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // The caller owns the run, so its pointer must leave the list before this returns.
    std::erase(s.modalRuns, &run);
    if (run.window) std::erase(s.modal, run.window);
    giveBackOwner(run);
    return run.result;
}

void endModal(ModalRun& run, int result) {
    if (run.done) return;
    run.done = true;
    run.result = result;
    if (run.window && IsWindowVisible(run.window)) ShowWindow(run.window, SW_HIDE);
    giveBackOwner(run);
    // Wakes the loop if it waits for input.
    PostMessage(0, WM_NULL, 0, 0);
}

ModalRun* modalRunOf(HWND window) {
    const std::vector<ModalRun*>& runs = state().modalRuns;
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if ((*it)->window == window) return *it;
    return nullptr;
}

}  // namespace user
