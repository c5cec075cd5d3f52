// HandleMap.h - the per-thread maps from handles to the framework objects
// that wrap them (private to the framework DLL).
//
// A permanent entry belongs to an object the program made and attached; a
// temporary entry is an object FromHandle made for a handle nobody wrapped.
// Temporary objects are freed at idle time with their handles left alone.
//
// Each thread owns its maps and is the only one to add to them; another
// thread may still drop an entry (an object detached or deleted there), so
// every map takes its own lock. An object records the thread whose map holds
// it (m_nMapThreadID), so that its entry can be found from anywhere.
#pragma once

#include "afxwin.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Give a temporary object its handle.
inline void AfxAttachTempHandle(CWnd* p, HWND h) { p->m_hWnd = h; }
inline void AfxAttachTempHandle(CDC* p, HDC h) { p->m_hDC = p->m_hAttribDC = h; }
inline void AfxAttachTempHandle(CGdiObject* p, HGDIOBJ h) { p->m_hObject = h; }
inline void AfxAttachTempHandle(CMenu* p, HMENU h) { p->m_hMenu = h; }

// Drop a temporary object's hold on its handle before it is deleted.
inline void AfxReleaseTempHandle(CWnd* p) { p->m_hWnd = nullptr; }
inline void AfxReleaseTempHandle(CDC* p) { p->m_hDC = p->m_hAttribDC = nullptr; }
inline void AfxReleaseTempHandle(CGdiObject* p) { p->m_hObject = nullptr; }
inline void AfxReleaseTempHandle(CMenu* p) { p->m_hMenu = nullptr; }

// Holds a slim reader/writer lock for a scope.
class CSlimLockScope
{
public:
    CSlimLockScope(SRWLOCK& lock, bool bExclusive) : m_lock(lock), m_bExclusive(bExclusive)
    {
        if (bExclusive)
            ::AcquireSRWLockExclusive(&m_lock);
        else
            ::AcquireSRWLockShared(&m_lock);
    }
    ~CSlimLockScope()
    {
        if (m_bExclusive)
            ::ReleaseSRWLockExclusive(&m_lock);
        else
            ::ReleaseSRWLockShared(&m_lock);
    }
    CSlimLockScope(const CSlimLockScope&) = delete;
    CSlimLockScope& operator=(const CSlimLockScope&) = delete;

private:
    SRWLOCK& m_lock;
    bool m_bExclusive;
};

template <class TObject, class THandle>
class CHandleMap
{
public:
    CHandleMap() = default;
    ~CHandleMap() { DeleteTemp(); }
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    TObject* LookupPermanent(THandle h) const
    {
        CSlimLockScope guard(m_lock, false);
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent object, else a temporary one that is freed at idle time.
    TObject* FromHandle(THandle h)
    {
        if (h == nullptr)
            return nullptr;
        CSlimLockScope guard(m_lock, true);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end())
            return it->second;
        it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        TObject* p = new TObject;
        AfxAttachTempHandle(p, h);
        m_temporary.emplace(h, p);
        return p;
    }

    void SetPermanent(THandle h, TObject* p)
    {
        CSlimLockScope guard(m_lock, true);
        m_permanent[h] = p;
    }

    // Drops h's permanent entry when it is p's: a detached temporary object
    // leaves the map alone. True when the entry was p's.
    bool RemovePermanent(THandle h, const TObject* p)
    {
        if (h == nullptr)
            return false;
        CSlimLockScope guard(m_lock, true);
        auto it = m_permanent.find(h);
        if (it == m_permanent.end() || it->second != p)
            return false;
        m_permanent.erase(it);
        return true;
    }

    bool HasPermanent() const
    {
        CSlimLockScope guard(m_lock, false);
        return !m_permanent.empty();
    }

    // The permanent handles and their objects at this moment.
    std::vector<std::pair<THandle, TObject*>> Permanent() const
    {
        CSlimLockScope guard(m_lock, false);
        return std::vector<std::pair<THandle, TObject*>>(m_permanent.begin(), m_permanent.end());
    }

    // Frees the temporary objects; their handles stay as they are.
    void DeleteTemp()
    {
        std::unordered_map<THandle, TObject*> temporary;
        {
            CSlimLockScope guard(m_lock, true);
            temporary.swap(m_temporary);
        }
        for (auto& entry : temporary) {
            AfxReleaseTempHandle(entry.second);
            delete entry.second;
        }
    }

    // The number of temporary objects.
    size_t TempCount() const
    {
        CSlimLockScope guard(m_lock, false);
        return m_temporary.size();
    }

private:
    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<THandle, TObject*> m_permanent;
    std::unordered_map<THandle, TObject*> m_temporary;
};

// The four maps of one thread.
struct AFX_HANDLE_MAPS
{
    CHandleMap<CWnd, HWND> windows;
    CHandleMap<CDC, HDC> dcs;
    CHandleMap<CGdiObject, HGDIOBJ> gdiObjects;
    CHandleMap<CMenu, HMENU> menus;
};

inline CHandleMap<CWnd, HWND>& AfxMapOf(AFX_HANDLE_MAPS& maps, const CWnd*) { return maps.windows; }
inline CHandleMap<CDC, HDC>& AfxMapOf(AFX_HANDLE_MAPS& maps, const CDC*) { return maps.dcs; }
inline CHandleMap<CGdiObject, HGDIOBJ>& AfxMapOf(AFX_HANDLE_MAPS& maps, const CGdiObject*) { return maps.gdiObjects; }
inline CHandleMap<CMenu, HMENU>& AfxMapOf(AFX_HANDLE_MAPS& maps, const CMenu*) { return maps.menus; }

// The maps of the calling thread.
AFX_HANDLE_MAPS& AfxHandleMaps();
// The maps of a thread, kept alive while held; null when that thread has ended.
std::shared_ptr<AFX_HANDLE_MAPS> AfxHandleMapsOf(DWORD nThreadID);

inline CHandleMap<CWnd, HWND>& AfxWndMap() { return AfxHandleMaps().windows; }
inline CHandleMap<CDC, HDC>& AfxDCMap() { return AfxHandleMaps().dcs; }
inline CHandleMap<CGdiObject, HGDIOBJ>& AfxGdiMap() { return AfxHandleMaps().gdiObjects; }
inline CHandleMap<CMenu, HMENU>& AfxMenuMap() { return AfxHandleMaps().menus; }

// Enters p as the permanent object of h in the calling thread's map and
// records that thread in the object.
template <class TObject, class THandle>
void AfxMapPermanent(TObject* p, THandle h)
{
    AfxMapOf(AfxHandleMaps(), p).SetPermanent(h, p);
    p->m_nMapThreadID = ::GetCurrentThreadId();
}

// Drops p's entry for h from the map of the thread that holds it, whichever
// thread calls; nothing when the object was never mapped or that thread has ended.
template <class TObject, class THandle>
void AfxUnmapPermanent(TObject* p, THandle h)
{
    const DWORD nThreadID = p->m_nMapThreadID;
    if (nThreadID == 0)
        return;
    p->m_nMapThreadID = 0;
    if (nThreadID == ::GetCurrentThreadId()) {
        AfxMapOf(AfxHandleMaps(), p).RemovePermanent(h, p);
    } else if (std::shared_ptr<AFX_HANDLE_MAPS> pMaps = AfxHandleMapsOf(nThreadID)) {
        AfxMapOf(*pMaps, p).RemovePermanent(h, p);
    }
}

// True while p is the permanent object of h in the map of the thread that holds it.
template <class TObject, class THandle>
bool AfxIsMappedPermanent(const TObject* p, THandle h)
{
    const DWORD nThreadID = p->m_nMapThreadID;
    if (nThreadID == 0 || h == nullptr)
        return false;
    if (nThreadID == ::GetCurrentThreadId())
        return AfxMapOf(AfxHandleMaps(), p).LookupPermanent(h) == p;
    std::shared_ptr<AFX_HANDLE_MAPS> pMaps = AfxHandleMapsOf(nThreadID);
    return pMaps != nullptr && AfxMapOf(*pMaps, p).LookupPermanent(h) == p;
}
