// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/accessibility.h"

#include "platform/win32/utf16.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

namespace ruxamo {

namespace {

struct accessible_texts {
    std::wstring name;
    std::wstring description;
};

bool is_self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object for a control with our own name and description. Dynamic
// annotation (IAccPropServices) would do the same with less code, but Wine 8
// does not implement it, and this can be checked there.
class named_accessible final : public IAccessible {
public:
    named_accessible(IAccessible* inner, const accessible_texts& texts)
        : inner_(inner), texts_(texts) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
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

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return inner_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* bad_argument) override {
        return inner_->Invoke(id, iid, locale, flags, params, result, exception, bad_argument);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!is_self(child)) return inner_->get_accName(child, name);
        return copy(texts_.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!is_self(child) || texts_.description.empty())
            return inner_->get_accDescription(child, description);
        return copy(texts_.description, description);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return inner_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return inner_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return inner_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return inner_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return inner_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return inner_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return inner_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return inner_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return inner_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return inner_->put_accValue(child, value);
    }

private:
    ~named_accessible() { inner_->Release(); }

    static HRESULT copy(const std::wstring& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG references_ = 1;
    IAccessible* inner_;
    const accessible_texts texts_;
};

LRESULT CALLBACK named_control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR id, DWORD_PTR data) {
    auto* texts = reinterpret_cast<accessible_texts*>(data);
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lparam)) == OBJID_CLIENT) {
        IAccessible* inner = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&inner)))) {
            auto* outer = new named_accessible(inner, *texts);
            const LRESULT result = LresultFromObject(IID_IAccessible, wparam, outer);
            outer->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, named_control_proc, id);
        delete texts;
    }
    return DefSubclassProc(window, message, wparam, lparam);
}

// UIAutomationCore's entries as declared in UIAutomationCoreApi.h, which
// MinGW-w64 10 lacks; the provider is an IRawElementProviderSimple.
using host_provider_from_hwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using raise_notification_event = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int NotificationKind_ActionCompleted = 2;
constexpr int NotificationProcessing_ImportantMostRecent = 1;

struct uia_entries {
    host_provider_from_hwnd host_provider = nullptr;
    raise_notification_event raise = nullptr;
};

const uia_entries& uia() {
    static const uia_entries entries = [] {
        uia_entries found;
        HMODULE module =
            LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module) return found;
        found.host_provider = reinterpret_cast<host_provider_from_hwnd>(
            reinterpret_cast<void*>(GetProcAddress(module, "UiaHostProviderFromHwnd")));
        found.raise = reinterpret_cast<raise_notification_event>(
            reinterpret_cast<void*>(GetProcAddress(module, "UiaRaiseNotificationEvent")));
        return found;
    }();
    return entries;
}

} // namespace

void set_accessible_name(HWND control, std::string_view name, std::string_view description) {
    auto* texts = new accessible_texts{widen(name), widen(description)};
    if (!SetWindowSubclass(control, named_control_proc, 1, reinterpret_cast<DWORD_PTR>(texts)))
        delete texts;
}

void announce(HWND window, std::string_view text) {
    const uia_entries& entries = uia();
    if (!entries.host_provider || !entries.raise) return;
    IUnknown* provider = nullptr;
    if (FAILED(entries.host_provider(window, &provider)) || !provider) return;
    const std::wstring wide = widen(text);
    BSTR display = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    BSTR activity = SysAllocString(L"ruxamo");
    entries.raise(provider, NotificationKind_ActionCompleted,
                  NotificationProcessing_ImportantMostRecent, display, activity);
    SysFreeString(activity);
    SysFreeString(display);
    provider->Release();
}

} // namespace ruxamo
