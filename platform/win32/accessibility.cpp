// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/accessibility.h"

#include "platform/win32/system_library.h"
#include "platform/win32/utf16.h"

#include <commctrl.h>
// The GUIDs of the annotation service and its properties, defined here: the
// program links no oleacc import library.
#include <initguid.h>
#include <oleacc.h>
#include <uiautomationcore.h>

#include <string>
#include <unordered_map>

namespace ruxamo {

namespace {

// Gives controls an accessible name and description, and gives a window a UI Automation element on
// which announcements are raised. For a control, set_accessible_name tries the system's annotation
// service and installs a subclass procedure, which answers MSAA with a wrapper object where
// annotation failed and frees the texts when the control goes. For a window, answer_automation and
// announce share one provider, kept in a map by handle. release_automation cuts that provider off
// and leaves a null entry, so that none is made again; forget_automation then drops the entry and
// has to come after it.
struct accessible_texts {
    std::wstring name;
    std::wstring description;
    // Set when the control is made, so that a UI Automation client that never
    // sends WM_GETOBJECT reads them too.
    bool annotated = false;
};

// UI Automation's Name property, which annotation sets beside MSAA's name.
constexpr GUID name_property{
    0xc3a6921b, 0x4a99, 0x44f1, {0xbc, 0xa6, 0x61, 0x18, 0x70, 0x52, 0xc4, 0x31}};

// Other child ids mean parts of the control, whose texts are left to the system's object.
bool is_self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// IUnknown for an object of ours that is an `Interface`: one reference at
// birth, gone with the last.
template <class Interface>
class com_object : public Interface {
public:
    // A pointer handed out carries its own reference, which the client gives back through Release.
    // IUnknown gets the same address each time, as COM compares objects by it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || answers(iid)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Interlocked, so that references taken and dropped on different threads still count right.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because `references_` is gone once the object has deleted itself.
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

protected:
    // Protected, so that outside code ends an object through Release and not with delete.
    virtual ~com_object() = default;
    // The interfaces besides IUnknown that this object is.
    virtual bool answers(REFIID iid) const = 0;

private:
    LONG references_ = 1;
};

// The system's object for a control with our own name and description, where
// annotation fails (Wine has no annotation service). The system object's other
// interfaces are answered by this object too, each call passed on, so that
// COM's identity holds.
class named_accessible final : public com_object<IAccessible>,
                               public IOleWindow,
                               public IEnumVARIANT,
                               public IServiceProvider {
public:
    // Takes over the caller's reference to `inner` and gives it back in the destructor. The texts
    // are copied, because a client may hold this object after the control, and the subclass's
    // texts with it, are gone.
    named_accessible(IAccessible* inner, const accessible_texts& texts)
        : inner_(inner), texts_(texts) {
        // A query that fails leaves its pointer null, and QueryInterface then does not offer that
        // interface. The forwarding methods below rely on this and call through the pointer
        // without a test.
        inner_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window_));
        inner_->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children_));
        inner_->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services_));
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Each interface has its own base and so its own address, hence the separate casts.
        // IUnknown, IDispatch and IAccessible fall to the base class, which answers with the
        // IAccessible address.
        if (iid == IID_IOleWindow && window_)
            *object = static_cast<IOleWindow*>(this);
        else if (iid == IID_IEnumVARIANT && children_)
            *object = static_cast<IEnumVARIANT*>(this);
        else if (iid == IID_IServiceProvider && services_)
            *object = static_cast<IServiceProvider*>(this);
        else
            return com_object<IAccessible>::QueryInterface(iid, object);
        // Only for the three interfaces above; the base class's QueryInterface takes its own
        // reference.
        AddRef();
        return S_OK;
    }
    // Each of the four bases brings in IUnknown's methods. These overrides lead them to the one
    // count, whichever interface a client calls through.
    ULONG STDMETHODCALLTYPE AddRef() override { return com_object<IAccessible>::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return com_object<IAccessible>::Release(); }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        return window_->GetWindow(window);
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override {
        return window_->ContextSensitiveHelp(enter);
    }
    // IEnumVARIANT
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
        return children_->Next(count, items, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return children_->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return children_->Reset(); }
    // The copy comes from the system's enumerator and is not wrapped in this class.
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override { return children_->Clone(copy); }
    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) override {
        return services_->QueryService(service, iid, object);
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
        // Our name is returned even when empty, unlike an empty description, which leaves the
        // answer to the system's object.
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
    // Private, as Release is what ends the object. The last reference given back is the one taken
    // over from the constructor's caller.
    ~named_accessible() override {
        if (window_) window_->Release();
        if (children_) children_->Release();
        if (services_) services_->Release();
        inner_->Release();
    }
    // IDispatch is a base of IAccessible, so the same pointer serves both ids.
    bool answers(REFIID iid) const override {
        return iid == IID_IDispatch || iid == IID_IAccessible;
    }

    // Allocates a new string that the caller has to free, as COM expects of an out BSTR. A failed
    // allocation shows as null and is reported as E_OUTOFMEMORY.
    static HRESULT copy(const std::wstring& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* inner_;
    IOleWindow* window_ = nullptr;
    IEnumVARIANT* children_ = nullptr;
    IServiceProvider* services_ = nullptr;
    const accessible_texts texts_;
};

// oleacc.dll's entries, from the system folder.
HRESULT std_accessible(HWND window, LONG object, REFIID iid, void** out) {
    // Looked up once. If the entry is missing, the null is kept and each call gives E_NOTIMPL,
    // which sends named_control_proc on to the default handling.
    static const auto entry = system_function<decltype(&::CreateStdAccessibleObject)>(
        L"oleacc.dll", "CreateStdAccessibleObject");
    return entry ? entry(window, object, iid, out) : E_NOTIMPL;
}
LRESULT lresult_from(REFIID iid, WPARAM wparam, IUnknown* object) {
    static const auto entry =
        system_function<decltype(&::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    return entry ? entry(iid, wparam, object) : 0;
}

// The system's annotation service, made once; null where there is none.
IAccPropServices* annotations() {
    // COM must be initialised on the calling thread before the first call: a failure is remembered
    // as null for the rest of the run, and annotate then fails each time. The service is held
    // until the process ends.
    static IAccPropServices* const services = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made))))
            return static_cast<IAccPropServices*>(nullptr);
        return made;
    }();
    return services;
}

// OBJID_CLIENT is a negative LONG, while the annotation calls take a DWORD.
constexpr DWORD client = static_cast<DWORD>(OBJID_CLIENT);

// Needs the service to exist. Its callers come here only after annotate has found it.
void clear_annotation(HWND window) {
    // The same three properties that annotate sets; the count passed below must follow this array.
    const MSAAPROPID props[] = {PROPID_ACC_NAME, name_property, PROPID_ACC_DESCRIPTION};
    annotations()->ClearHwndProps(window, client, CHILDID_SELF, props, 3);
}

// Direct annotation: MSAA's name and description, and UI Automation's Name.
bool annotate(HWND window, const accessible_texts& texts) {
    IAccPropServices* services = annotations();
    if (!services) return false;
    VARIANT name;
    name.vt = VT_BSTR;
    // The UI Automation property takes a VARIANT, so the name is needed as a BSTR besides the
    // plain string. A failed allocation leaves null, which makes `done` false before any call to
    // the service.
    name.bstrVal = SysAllocStringLen(texts.name.data(), static_cast<UINT>(texts.name.size()));
    // Stops at the first failure. An empty description is skipped and counts as success.
    const bool done =
        name.bstrVal &&
        SUCCEEDED(services->SetHwndPropStr(window, client, CHILDID_SELF, PROPID_ACC_NAME,
                                           texts.name.c_str())) &&
        SUCCEEDED(services->SetHwndProp(window, client, CHILDID_SELF, name_property, name)) &&
        (texts.description.empty() ||
         SUCCEEDED(services->SetHwndPropStr(window, client, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                            texts.description.c_str())));
    // Frees the BSTR made above, after success and failure alike.
    VariantClear(&name);
    // A failure may come after the name was already set. Clearing leaves no half-made annotation
    // beside the wrapper that takes over.
    if (!done) clear_annotation(window);
    return done;
}

// `data` is the accessible_texts block made by set_accessible_name. The subclass owns it from
// installation until WM_NCDESTROY.
LRESULT CALLBACK named_control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR id, DWORD_PTR data) {
    auto* texts = reinterpret_cast<accessible_texts*>(data);
    // The object id is the low 32 bits of lParam. Through DWORD and LONG, both 0x00000000FFFFFFFC
    // and 0xFFFFFFFFFFFFFFFC become -4 and match OBJID_CLIENT on 64-bit Windows.
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lparam)) == OBJID_CLIENT) {
        IAccessible* inner = nullptr;
        // An annotated control skips this and gets the default answer, in which the system puts
        // the annotated texts. So does a control for which no standard object can be made.
        if (!texts->annotated && SUCCEEDED(std_accessible(window, OBJID_CLIENT, IID_IAccessible,
                                                          reinterpret_cast<void**>(&inner)))) {
            // Owns `inner` from here on, so `inner` is not released in this procedure.
            auto* outer = new named_accessible(inner, *texts);
            const LRESULT result =
                lresult_from(IID_IAccessible, wparam, static_cast<IAccessible*>(outer));
            // Drops the reference from birth. LresultFromObject holds its own for the client; if
            // it took none, the wrapper and the system's object go here.
            outer->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        // The last message a window gets. Annotations are kept by window handle, and Windows may
        // use a handle's value again for another window.
        if (texts->annotated) clear_annotation(window);
        // Before the delete, so that no later call of this procedure receives the freed block. The
        // message itself still goes on to the next procedure below.
        RemoveWindowSubclass(window, named_control_proc, id);
        delete texts;
    }
    return DefSubclassProc(window, message, wparam, lparam);
}

// UIAutomationCore's entries, looked up at run time: Windows before 10 1709
// and Wine 8 have no UiaRaiseNotificationEvent. Typed by hand: MinGW-w64
// declares the last two nowhere, and the first two in uiautomationcoreapi.h,
// which does not compile as C++ in Debian 12's (a parameter named `new`).
using host_provider_from_hwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using return_raw_element_provider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM,
                                                     IRawElementProviderSimple*);
using raise_notification_event = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
using disconnect_provider = HRESULT(WINAPI*)(IRawElementProviderSimple*);
constexpr HRESULT element_not_available = static_cast<HRESULT>(0x80040201);
constexpr LONG uia_root_object_id = -25;
constexpr int NotificationKind_ActionCompleted = 2;
constexpr int NotificationProcessing_ImportantMostRecent = 1;

// A pointer is null where the library or that entry is missing, so users test the one they need
// and not the set as a whole.
struct uia_entries {
    host_provider_from_hwnd host_provider = nullptr;
    return_raw_element_provider return_provider = nullptr;
    raise_notification_event raise = nullptr;
    disconnect_provider disconnect = nullptr;
};

// The entries are looked up at the first call and then stay the same for the run.
const uia_entries& uia() {
    static const uia_entries entries = [] {
        constexpr wchar_t dll[] = L"uiautomationcore.dll";
        return uia_entries{
            system_function<host_provider_from_hwnd>(dll, "UiaHostProviderFromHwnd"),
            system_function<return_raw_element_provider>(dll, "UiaReturnRawElementProvider"),
            system_function<raise_notification_event>(dll, "UiaRaiseNotificationEvent"),
            system_function<disconnect_provider>(dll, "UiaDisconnectProvider")};
    }();
    return entries;
}

// The form's own UI Automation element, on the server side: the system's host
// provider for the window gives everything else (name, role, children). Events
// are raised on it, as a host provider cannot raise them.
class window_provider final : public com_object<IRawElementProviderSimple> {
public:
    // Takes no hold on the window; disconnect has to be called before the handle goes stale.
    explicit window_provider(HWND window) : window_(window) {}

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (!options) return E_POINTER;
        // A client may keep the element after disconnect. The methods then answer that it is no
        // longer available instead of using an old handle.
        if (!window_) return element_not_available;
        // Called on the window's own thread, through COM.
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                                ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
        if (!pattern) return E_POINTER;
        *pattern = nullptr;
        // S_OK with a null pattern means that this element offers none of its own.
        return window_ ? S_OK : element_not_available;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* value) override {
        if (!value) return E_POINTER;
        // Empty: the host provider's value stands.
        value->vt = VT_EMPTY;
        return window_ ? S_OK : element_not_available;
    }
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host) return E_POINTER;
        *host = nullptr;
        if (!window_) return element_not_available;
        // The element cannot be completed without the host provider, which supplies what this
        // class leaves empty.
        if (!uia().host_provider) return E_FAIL;
        return uia().host_provider(window_, host);
    }

    // The window is gone: the element is no longer available.
    void disconnect() { window_ = nullptr; }

private:
    bool answers(REFIID iid) const override { return iid == IID_IRawElementProviderSimple; }

    HWND window_;
};

// Each window's provider; null once released, until the window is gone.
std::unordered_map<HWND, window_provider*>& providers() {
    static std::unordered_map<HWND, window_provider*> made;
    return made;
}

// The map holds the provider's first reference, which release_automation gives back. Only a window
// without an entry gets a new provider; a null entry is returned as it is, so a window being
// destroyed does not get a second one.
window_provider* provider_of(HWND window) {
    auto& made = providers();
    auto found = made.find(window);
    if (found == made.end()) found = made.emplace(window, new window_provider(window)).first;
    return found->second;
}

} // namespace

// False leaves the message to the caller's usual handling: the entry is missing, the window's
// provider was released, or UI Automation answered 0. `result` is written only in the last of
// these cases and on success.
bool answer_automation(HWND window, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // Every WM_GETOBJECT, its wParam and lParam as they came: UI Automation
    // answers the ids it serves (and MSAA clients through them), 0 otherwise.
    const uia_entries& entries = uia();
    // No provider is made where there is no entry to return it through.
    window_provider* provider = entries.return_provider ? provider_of(window) : nullptr;
    if (!provider) return false;
    result = entries.return_provider(window, wparam, lparam, provider);
    return result != 0;
}

// Does its work once. A window that never had a provider, or whose provider was already released,
// returns at once.
void release_automation(HWND window) {
    auto& made = providers();
    const auto found = made.find(window);
    if (found == made.end() || !found->second) return;
    window_provider* provider = found->second;
    // Emptied before the calls below, so that a WM_GETOBJECT arriving during them finds no
    // provider and answer_automation returns false.
    found->second = nullptr;
    // From here the element answers as unavailable, also to clients that still hold it.
    provider->disconnect();
    const uia_entries& entries = uia();
    // Not from inside another thread's SendMessage, which it could deadlock:
    // that thread is answered first.
    if ((InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_REPLIED)) == ISMEX_SEND) ReplyMessage(0);
    if (entries.disconnect) entries.disconnect(provider);
    // Tells UI Automation that the window will return no provider again.
    if (entries.return_provider) entries.return_provider(window, 0, 0, nullptr);
    // The map's reference. The object itself stays until clients have released theirs.
    provider->Release();
}

// Lets a later window with the same handle value start with a new provider. The provider itself is
// not released here, so release_automation comes first.
void forget_automation(HWND window) { providers().erase(window); }
// Call once per control, on the thread that made it: a subclass can't be set from another thread,
// and a second call with the same procedure and id would replace the first one's data pointer.
void set_accessible_name(HWND control, std::string_view name, std::string_view description) {
    auto* texts = new accessible_texts{widen(name), widen(description)};
    // Set before the subclass is installed, as named_control_proc reads the flag to choose between
    // the system's answer and the wrapper.
    texts->annotated = annotate(control, *texts);
    // The wrapper where annotation failed; the clearing at the end either way.
    if (!SetWindowSubclass(control, named_control_proc, 1, reinterpret_cast<DWORD_PTR>(texts))) {
        // Without the subclass nothing would see WM_NCDESTROY, so the annotation and the texts are
        // given up here.
        if (texts->annotated) clear_annotation(control);
        delete texts;
    }
}

// Does nothing on systems that lack the notification entry. Otherwise the event is raised on the
// window's provider, which is made here if UI Automation has not asked for it yet.
void announce(HWND window, std::string_view text) {
    const uia_entries& entries = uia();
    if (!entries.raise) return;
    const std::wstring wide = widen(text);
    BSTR display = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    // The same activity id for each announcement lets a newer one take the place of an older one
    // still waiting to be spoken.
    BSTR activity = SysAllocString(L"ruxamo");
    entries.raise(provider_of(window), NotificationKind_ActionCompleted,
                  NotificationProcessing_ImportantMostRecent, display, activity);
    // Both strings remain ours after the call.
    SysFreeString(activity);
    SysFreeString(display);
}

} // namespace ruxamo
