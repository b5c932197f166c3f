/*
 * Wraps the platform's popup menus in item objects and routes what the menus report back to them.
 * Each item takes a command number from a shared table; one hidden window owns every tracked menu
 * and turns WM_COMMAND into the item's Click, WM_INITMENUPOPUP into OnPopup of the item whose
 * sub-menu handle matches, and a message posted after tracking into the popup's OnClose. An item
 * gets its own sub-menu handle only when something is first inserted under it. The item lists
 * mirror the menu positions exactly, which removal and attaching rely on.
 */
#include "Menus.h"

#include <algorithm>
#include <cstring>

#include "Application.h"
#include "GuiObjects.h"
#include "Platform.h"

namespace {

const char kCommandWindowClass[] = "TPopupCommandWindow";
// A menu reports the chosen command in the low word of WM_COMMAND.
constexpr size_t kCommandLimit = 0x10000;

// Items by command; command 0 means none.
std::vector<TMenuItem*>& ItemsByCommand()
{
    // Slot 0 stays null, so a taken command is never 0 and a lookup of 0 finds no item.
    static std::vector<TMenuItem*> items(1, nullptr);
    return items;
}

// Commands given back by freed items, taken again first, so that a menu
// rebuilt at every popup keeps using the same few.
std::vector<UINT>& FreeCommands()
{
    static std::vector<UINT> commands;
    return commands;
}

UINT TakeCommand(TMenuItem* item)
{
    auto& items = ItemsByCommand();
    auto& free = FreeCommands();
    if (!free.empty()) {
        const UINT command = free.back();
        free.pop_back();
        items[command] = item;
        return command;
    }
    // With every number in use the item gets 0, which no WM_COMMAND lookup matches and
    // GiveBackCommand ignores.
    if (items.size() >= kCommandLimit)
        return 0;
    items.push_back(item);
    return static_cast<UINT>(items.size() - 1);
}

void GiveBackCommand(UINT command)
{
    if (command == 0)
        return;
    // The slot is cleared so that a command arriving for a freed item finds nothing.
    ItemsByCommand()[command] = nullptr;
    FreeCommands().push_back(command);
}

void AttachSubMenu(HMENU menu, UINT position, HMENU subMenu)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = subMenu;
    SetMenuItemInfoA(menu, position, TRUE, &info);
}

// The items that have a sub-menu handle, to find the one that opens.
std::vector<TMenuItem*>& ItemsWithSubMenus()
{
    static std::vector<TMenuItem*> items;
    return items;
}

std::vector<TPopupMenu*>& PopupMenus()
{
    static std::vector<TPopupMenu*> menus;
    return menus;
}

template <typename T>
void Drop(std::vector<T*>& list, T* entry)
{
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

// Posted when a tracked menu has closed: the menu posts the chosen item's
// command before it returns, so this comes after that item's click.
constexpr UINT kMenuClosed = WM_APP + 1;

LRESULT CALLBACK CommandWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (TApplication::SessionMessage(message, wParam, result))
        return result;
    // For this message wParam is the handle of the sub-menu about to open.
    if (message == WM_INITMENUPOPUP) {
        Guarded([wParam] { TMenuItem::SubMenuOpening(reinterpret_cast<HMENU>(wParam)); });
        return 0;
    }
    if (message == kMenuClosed) {
        Guarded([lParam] { TPopupMenu::Closed(reinterpret_cast<HMENU>(lParam)); });
        return 0;
    }
    // A high word of 0 marks a command from a menu, not from an accelerator or a control.
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        const UINT command = LOWORD(wParam);
        const auto& items = ItemsByCommand();
        // The range check and the null check cover a command number never handed out or already
        // given back.
        if (command < items.size() && items[command]) {
            TMenuItem* item = items[command];
            Guarded([item] { item->Click(); });
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

struct CommandWindow {
    HWND handle = nullptr;
    CommandWindow()
    {
        const HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = CommandWindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kCommandWindowClass;
        RegisterClassA(&windowClass);
        // A zero-sized tool window that is never shown: it only receives the messages of the menus
        // it owns.
        handle = CreateWindowExA(WS_EX_TOOLWINDOW, kCommandWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance, nullptr);
    }
    ~CommandWindow() { DestroyWindow(handle); }
};

}  // namespace

HWND PopupCommandWindow()
{
    // Made on the first call and kept for the life of the process.
    static CommandWindow window;
    return window.handle;
}

// --- TMenuItems ------------------------------------------------------------

void TMenuItems::Insert(int index, TMenuItem* item)
{
    // An index past the end appends: with three items, Insert(5, item) places it at position 3.
    index = std::clamp(index, 0, Count());
    // An item leaves its former menu first, so it sits in only one menu at a time.
    if (item->menu_)
        item->menu_->Forget(item);
    const HMENU menu = ItemsHandle();
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_TYPE | MIIM_STATE | MIIM_SUBMENU;
    info.wID = item->command_;
    if (item->caption_ == "-") {
        info.fType = MFT_SEPARATOR;
    } else {
        info.fType = MFT_STRING;
        info.dwTypeData = const_cast<char*>(item->caption_.c_str());
    }
    info.fState = item->default_ ? MFS_DEFAULT : 0;
    // Null for a leaf; an item that already has items brings its sub-menu along.
    info.hSubMenu = item->handle_;
    const auto insertWide = Wide().insertMenuItem;
    // The wide call is used only for a text item with a wide caption and only when the platform
    // offers it; otherwise the ANSI caption goes in.
    if (info.fType == MFT_STRING && !item->wideCaption_.empty() && insertWide) {
        // The two structures differ only in the type of the caption pointer.
        MENUITEMINFOW wide = {};
        std::memcpy(&wide, &info, sizeof(wide));
        wide.dwTypeData = const_cast<wchar_t*>(item->wideCaption_.c_str());
        insertWide(menu, static_cast<UINT>(index), TRUE, &wide);
    } else {
        InsertMenuItemA(menu, static_cast<UINT>(index), TRUE, &info);
    }
    // The list keeps the same order as the menu, so an item's index is its menu position.
    items_.insert(items_.begin() + index, item);
    item->menu_ = this;
}

void TMenuItems::Delete(int index)
{
    TMenuItem* item = Item(index);
    Forget(item);
    // An item with no owner is only detached here, not freed.
    if (TComponent* owner = item->Owner())
        owner->Free(item);
}

void TMenuItems::Forget(TMenuItem* item)
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    RemoveMenu(handle_, static_cast<UINT>(it - items_.begin()), MF_BYPOSITION);
    items_.erase(it);
    item->menu_ = nullptr;
}

// Last first, which costs the menu no moving of the items behind.
void TMenuItems::ReleaseItems()
{
    while (!items_.empty()) {
        items_.back()->menu_ = nullptr;
        items_.pop_back();
        // After the pop the size equals the old last position, so the last menu entry is the one
        // removed.
        RemoveMenu(handle_, static_cast<UINT>(items_.size()), MF_BYPOSITION);
    }
}

// --- TMenuItem --------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner, std::string name, std::string caption, bool isDefault)
    : TMenuItems(owner, std::move(name)), caption_(std::move(caption)), default_(isDefault),
      command_(TakeCommand(this))
{
    ++LiveGuiObjects().menuItems;
}

TMenuItem::~TMenuItem()
{
    // Leaving the parent first keeps the parent's menu from holding a sub-menu about to be
    // destroyed.
    if (menu_)
        menu_->Forget(this);
    if (handle_) {
        // The children are detached before DestroyMenu, which would otherwise destroy their
        // sub-menus along with this one.
        ReleaseItems();
        DestroyMenu(handle_);
        Drop(ItemsWithSubMenus(), this);
        --LiveGuiObjects().menus;
    }
    GiveBackCommand(command_);
    --LiveGuiObjects().menuItems;
}

HMENU TMenuItem::ItemsHandle()
{
    if (handle_)
        return handle_;
    handle_ = Platform().createPopupMenu();
    if (!handle_)
        return nullptr;  // the item stays a leaf, and is never looked for as a sub-menu's owner
    ++LiveGuiObjects().menus;
    ItemsWithSubMenus().push_back(this);
    // An item already in a menu gets its new handle attached at its position; otherwise Insert
    // passes the handle later.
    if (menu_) {
        const auto& siblings = menu_->items_;
        const auto position = std::find(siblings.begin(), siblings.end(), this) - siblings.begin();
        AttachSubMenu(menu_->handle_, static_cast<UINT>(position), handle_);
    }
    return handle_;
}

void TMenuItem::SubMenuOpening(HMENU subMenu)
{
    for (TMenuItem* item : ItemsWithSubMenus())
        if (item->handle_ == subMenu) {
            item->OnPopup(item);
            return;
        }
}

// --- TPopupMenu -------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner, std::string name) : TMenuItems(owner, std::move(name))
{
    handle_ = CreatePopupMenu();
    ++LiveGuiObjects().menus;
    PopupMenus().push_back(this);
}

TPopupMenu::~TPopupMenu()
{
    // The items may outlive the menu's handle only as components; they no
    // longer belong to it.
    Drop(PopupMenus(), this);
    // The items are detached before the handle is destroyed, so DestroyMenu does not take their
    // sub-menus with it.
    ReleaseItems();
    DestroyOwned();
    DestroyMenu(handle_);
    --LiveGuiObjects().menus;
}

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs before tracking, so items rebuilt there are what the user sees.
    OnPopup(this);
    const HWND commands = PopupCommandWindow();
    // Owned by the command window, so the menu's messages reach CommandWindowProc.
    Platform().trackPopupMenu(handle_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, commands, nullptr);
    PostMessageA(commands, kMenuClosed, 0, reinterpret_cast<LPARAM>(handle_));
}

void TPopupMenu::Closed(HMENU menu)
{
    // A popup destroyed before the posted message arrives is no longer listed, and nothing is
    // called.
    for (TPopupMenu* popup : PopupMenus())
        if (popup->handle_ == menu) {
            popup->OnClose(popup);
            return;
        }
}
