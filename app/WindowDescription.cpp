// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowDescription.h"

void WindowDescription::set(const StationDescription &description)
{
    // An equal description returns early, which stops an edit from echoing back through changed
    // into the editor without end.
    if (description == m_description)
        return;
    m_description = description;
    emit changed(m_description);
}
