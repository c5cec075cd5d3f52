// HandleMap.h - the per-thread maps from handles to the framework objects
// that wrap them (private to the framework DLL).
//
// A permanent entry belongs to an object the program made and attached; a
// temporary entry is an object FromHandle made for a handle nobody wrapped.
// Temporary objects are freed at idle time with their handles left alone.
#pragma once

#include "afxwin.h"

#include <unordered_map>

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

template <class TObject, class THandle>
class CHandleMap
{
public:
    ~CHandleMap() { DeleteTemp(); }

    TObject* LookupPermanent(THandle h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent object, else a temporary one that is freed at idle time.
    TObject* FromHandle(THandle h)
    {
        if (h == nullptr)
            return nullptr;
        if (TObject* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        TObject* p = new TObject;
        AfxAttachTempHandle(p, h);
        m_temporary.emplace(h, p);
        return p;
    }

    void SetPermanent(THandle h, TObject* p) { m_permanent[h] = p; }

    void RemovePermanent(THandle h) { m_permanent.erase(h); }

    // Drops h's permanent entry when it is p's: a detached temporary object leaves the map alone.
    void RemovePermanent(THandle h, const TObject* p)
    {
        if (h != nullptr && LookupPermanent(h) == p)
            RemovePermanent(h);
    }

    // Visits every permanent object; pfn returns false to stop.
    template <class FVisit>
    void ForEachPermanent(FVisit pfn) const
    {
        for (const auto& entry : m_permanent) {
            if (!pfn(entry.second))
                return;
        }
    }

    // Frees the temporary objects; their handles stay as they are.
    void DeleteTemp()
    {
        std::unordered_map<THandle, TObject*> temporary;
        temporary.swap(m_temporary);
        for (auto& entry : temporary) {
            AfxReleaseTempHandle(entry.second);
            delete entry.second;
        }
    }

private:
    std::unordered_map<THandle, TObject*> m_permanent;
    std::unordered_map<THandle, TObject*> m_temporary;
};

// The maps of the calling thread.
CHandleMap<CWnd, HWND>& AfxWndMap();
CHandleMap<CDC, HDC>& AfxDCMap();
CHandleMap<CGdiObject, HGDIOBJ>& AfxGdiMap();
CHandleMap<CMenu, HMENU>& AfxMenuMap();
