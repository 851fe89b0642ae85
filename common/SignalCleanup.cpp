/*
 * Each CRemoveOnSignal holds at most one removal slot, with -1 meaning none. Moves hand the slot
 * on, and the owner releases it.
 */
#include "SignalCleanup.h"

#include <utility>

CRemoveOnSignal::~CRemoveOnSignal()
{
    if (m_nSlot >= 0)
        ReleaseRemovalSlot(m_nSlot);
}

CRemoveOnSignal::CRemoveOnSignal(CRemoveOnSignal&& other) noexcept : m_nSlot(std::exchange(other.m_nSlot, -1))
{
}

CRemoveOnSignal& CRemoveOnSignal::operator=(CRemoveOnSignal&& other) noexcept
{
    if (this != &other) {
        if (m_nSlot >= 0)
            ReleaseRemovalSlot(m_nSlot);
        m_nSlot = std::exchange(other.m_nSlot, -1);
    }
    return *this;
}
