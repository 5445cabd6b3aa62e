// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A stand-in uiautomationcore.dll for the end-to-end test: Wine 8's has no
// UiaRaiseNotificationEvent, and Wine 10's delivers nothing. Each notification's
// text goes, one line in UTF-8, to the file named by RUXAMO_UIA_RECORD, so the
// test hears what a screen reader would. It holds the program to UI
// Automation's contract: events and the window's root element come from a
// server-side provider that fully implements IRawElementProviderSimple, whose
// host is the window's; a host provider from UiaHostProviderFromHwnd cannot
// raise events. What breaks the contract is recorded as a "refused" line.
// The calls themselves (each WM_GETOBJECT's object id handed on, the provider
// disconnected and what it answers then) go to the file named by
// RUXAMO_UIA_CALLS.
#include <windows.h>

#include <uiautomationcore.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Answers only for the host providers handed out here.
constexpr GUID IID_recorder_host{
    0x5a4f2c71, 0x3d8e, 0x4b6a, {0x9e, 0x21, 0x7c, 0x40, 0x18, 0xd3, 0x55, 0x0b}};
constexpr GUID IID_simple{
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};

class host_provider final : public IRawElementProviderSimple {
public:
    explicit host_provider(HWND window) : window_(window) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_simple || iid == IID_recorder_host) {
            *object = static_cast<IRawElementProviderSimple*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        *options = ProviderOptions_ClientSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* value) override {
        value->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        *host = nullptr;
        return S_OK;
    }

    HWND window() const { return window_; }

private:
    ~host_provider() = default;
    LONG references_ = 1;
    HWND window_;
};

// The host provider behind `unknown`, or null.
host_provider* host_of(IUnknown* unknown) {
    void* host = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(IID_recorder_host, &host))) return nullptr;
    auto* found = static_cast<host_provider*>(static_cast<IRawElementProviderSimple*>(host));
    found->Release();
    return found;
}

// Why `provider` may not raise events or be a window's root element (for
// `window`, if not null); null if it may.
const char* refusal(IRawElementProviderSimple* provider, HWND window) {
    if (!provider) return "no provider";
    IRawElementProviderSimple* simple = nullptr;
    if (FAILED(provider->QueryInterface(IID_simple, reinterpret_cast<void**>(&simple))) || !simple)
        return "not an IRawElementProviderSimple";
    simple->Release();
    if (host_of(provider)) return "a host provider from UiaHostProviderFromHwnd";
    ProviderOptions options{};
    if (FAILED(provider->get_ProviderOptions(&options))) return "no provider options";
    if (!(options & ProviderOptions_ServerSideProvider) ||
        (options & ProviderOptions_ClientSideProvider))
        return "not a server-side provider";
    IRawElementProviderSimple* host = nullptr;
    if (FAILED(provider->get_HostRawElementProvider(&host)) || !host)
        return "no host provider for its window";
    host_provider* ours = host_of(host);
    const bool same = ours && (!window || ours->window() == window);
    host->Release();
    return same ? nullptr : "its host is not its window's";
}

void record(const char* line, const char* variable = "RUXAMO_UIA_RECORD") {
    const char* file = std::getenv(variable);
    std::FILE* out = file ? std::fopen(file, "ab") : nullptr;
    if (!out) return;
    std::fprintf(out, "%s\n", line);
    std::fclose(out);
}

void record_refusal(const char* what, const char* why) {
    char line[256];
    std::snprintf(line, sizeof line, "refused %s: %s", what, why);
    record(line);
}

} // namespace

// The exports, as uiautomationcore.dll has them.
#define RUXAMO_EXPORT extern "C" __declspec(dllexport)
using provider_pointer = IRawElementProviderSimple*;

RUXAMO_EXPORT HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, provider_pointer* provider) {
    if (!window || !provider) return E_INVALIDARG;
    *provider = new host_provider(window);
    return S_OK;
}

RUXAMO_EXPORT LRESULT WINAPI UiaReturnRawElementProvider(HWND window, WPARAM, LPARAM lparam,
                                                         provider_pointer provider) {
    char line[64];
    std::snprintf(line, sizeof line, "object %ld", static_cast<long>(lparam));
    // A null provider lets go of the window's: allowed.
    record(provider ? line : "released", "RUXAMO_UIA_CALLS");
    if (!provider) return 0;
    if (const char* why = refusal(provider, window)) record_refusal("root element", why);
    return 0;
}

RUXAMO_EXPORT HRESULT WINAPI UiaRaiseNotificationEvent(provider_pointer provider, int kind,
                                                       int processing, BSTR text, BSTR activity) {
    if (!text || !std::getenv("RUXAMO_UIA_RECORD")) return E_INVALIDARG;
    if (const char* why = refusal(provider, nullptr)) {
        record_refusal("notification", why);
        return E_INVALIDARG;
    }
    char utf8[1024];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    char line[1200];
    std::snprintf(line, sizeof line, "%d %d %s %ls", kind, processing, size > 0 ? utf8 : "?",
                  activity ? activity : L"");
    record(line);
    return S_OK;
}

RUXAMO_EXPORT HRESULT WINAPI UiaDisconnectProvider(provider_pointer provider) {
    if (!provider) return E_INVALIDARG;
    // Microsoft: not from inside another thread's SendMessage.
    if ((InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_REPLIED)) == ISMEX_SEND)
        record("refused disconnect: inside another thread's SendMessage", "RUXAMO_UIA_CALLS");
    // A client that still holds it must hear that the element is gone.
    ProviderOptions options{};
    char line[64];
    std::snprintf(line, sizeof line, "disconnected, then 0x%08lx",
                  static_cast<unsigned long>(provider->get_ProviderOptions(&options)));
    record(line, "RUXAMO_UIA_CALLS");
    return S_OK;
}
