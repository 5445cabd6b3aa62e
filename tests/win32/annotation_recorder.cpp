// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A stand-in for the system's annotation service (CLSID_AccPropServices), which
// Wine lacks (E_NOTIMPL): registered in the test prefix in its place, it
// accepts every property and appends "ID PROPERTY TEXT" (ID the control's id;
// PROPERTY name, uia-name or description) or "ID cleared" to the file named by
// RUXAMO_ANNOTATION_RECORD, so the test sees what was annotated and when.
#include <windows.h>

#include <initguid.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Serves as an in-process COM server whose one class writes down the annotation calls it receives.
// DllGetClassObject hands out the static factory, whose CreateInstance makes a reference-counted
// services object. That object's window property calls go through record(), which finds the
// control's id and appends one line. The instances share no state but the file, which is looked up
// again on each call.
constexpr GUID uia_name{
    0xc3a6921b, 0x4a99, 0x44f1, {0xbc, 0xa6, 0x61, 0x18, 0x70, 0x52, 0xc4, 0x31}};

void record(HWND window, const char* what, const wchar_t* text) {
    const char* file = std::getenv("RUXAMO_ANNOTATION_RECORD");
    // Opened for appending and closed again on each call, so a line is in the file once the
    // annotating call returns, and can be read while the program still runs. Without the variable,
    // or if the file cannot be opened, nothing is recorded and the annotating call still succeeds.
    std::FILE* out = file ? std::fopen(file, "ab") : nullptr;
    if (!out) return;
    char utf8[512] = "";
    // The length -1 takes the terminator along, which the %s below needs; with null text the
    // buffer stays an empty string.
    if (text) WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    // Naming control 102 Hors-taxe gives "102 name Hors-taxe"; null text drops the blank as well,
    // so clearing gives "102 cleared".
    std::fprintf(out, "%d %s%s%s\n", GetDlgCtrlID(window), what, text ? " " : "", utf8);
    std::fclose(out);
}

const char* property_name(const MSAAPROPID& id) {
    if (id == PROPID_ACC_NAME) return "name";
    if (id == PROPID_ACC_DESCRIPTION) return "description";
    if (id == uia_name) return "uia-name";
    // An unexpected property still leaves a line instead of passing unseen.
    return "other";
}

class services final : public IAccPropServices {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IAccPropServices) {
            *object = static_cast<IAccPropServices*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because the object may be gone by the time the count is returned.
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND window, DWORD, DWORD, MSAAPROPID id,
                                          VARIANT value) override {
        // A value that is not a string is recorded as "?". The BSTR stays the caller's, so it is
        // not freed here.
        record(window, property_name(id), value.vt == VT_BSTR ? value.bstrVal : L"?");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD, DWORD, MSAAPROPID id,
                                             LPCWSTR text) override {
        record(window, property_name(id), text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD, DWORD, const MSAAPROPID*,
                                             int) override {
        record(window, "cleared", nullptr);
        return S_OK;
    }

    // From here on, the calls keyed by identity string, menu or property server are refused and
    // leave no record.
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                            IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                                IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                        DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                          DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                                 IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                           DWORD*) override {
        return E_NOTIMPL;
    }

private:
    // Private, so an instance cannot live on the stack or be deleted from outside: Release ends
    // it.
    ~services() = default;
    // Starts at 1 for the creator's own reference, which CreateInstance gives up.
    LONG references_ = 1;
};

class factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            // No AddRef is needed: the factory's counts are constants and nothing deletes it.
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One static object, alive as long as the DLL.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* made = new services;
        const HRESULT result = made->QueryInterface(iid, object);
        // Drops the creator's reference. After a successful query the count has gone 1, 2, 1 and
        // the caller holds the last one; after a refused interface it goes 1, 0 and the object
        // deletes itself.
        made->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

factory the_factory;

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (clsid != CLSID_AccPropServices) return CLASS_E_CLASSNOTAVAILABLE;
    return the_factory.QueryInterface(iid, object);
}

// Refusing to unload keeps the_factory and the code of objects still held in memory, so LockServer
// has nothing to do.
extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }
