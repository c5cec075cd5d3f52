// HandleMap.h - the per-thread maps from handles to the framework objects
// that wrap them (private to the framework DLL).
//
// A permanent entry belongs to an object the program made and attached; a
// temporary entry is an object FromHandle made for a handle nobody wrapped.
// Temporary objects are freed at idle time with their handles left alone.
#pragma once

#include "afxwin.h"

#include <unordered_map>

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

    // The permanent object, else a temporary one made by pfnNew.
    template <class FNew>
    TObject* FromHandle(THandle h, FNew pfnNew)
    {
        if (h == nullptr)
            return nullptr;
        if (TObject* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        TObject* p = pfnNew(h);
        m_temporary.emplace(h, p);
        return p;
    }

    void SetPermanent(THandle h, TObject* p) { m_permanent[h] = p; }

    void RemovePermanent(THandle h) { m_permanent.erase(h); }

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
