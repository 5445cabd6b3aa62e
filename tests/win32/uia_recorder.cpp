// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A stand-in uiautomationcore.dll for the end-to-end test: Wine 8's has no
// UiaRaiseNotificationEvent. Each notification's text goes, one line in UTF-8,
// to the file named by RUXAMO_UIA_RECORD, so the test hears what a screen
// reader would.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Enough of an element provider for the program to hand back: nobody asks it
// anything here.
class host_provider final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

private:
    LONG references_ = 1;
};

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND window, IUnknown** provider) {
    if (!window || !provider) return E_INVALIDARG;
    *provider = new host_provider;
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing, BSTR text,
                              BSTR activity) {
    const char* record = std::getenv("RUXAMO_UIA_RECORD");
    if (!provider || !text || !record) return E_INVALIDARG;
    char line[1024];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, line, sizeof line, nullptr, nullptr);
    std::FILE* out = std::fopen(record, "ab");
    if (!out) return E_FAIL;
    std::fprintf(out, "%d %d %s %ls\n", kind, processing, size > 0 ? line : "?",
                 activity ? activity : L"");
    std::fclose(out);
    return S_OK;
}
