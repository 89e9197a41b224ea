/*
 * Shows a page as a bare widget created without a parent, and leaves its sync to syncCommon.
 */
#include "qt/tab_sheet_view.h"

#include <QWidget>

#include "ui/tab_sheet.h"

TabSheetView::TabSheetView(TTabSheet& sheet, FormView& form)
    : ControlView(sheet, form), m_widget(new QWidget) {}

TabSheetView::~TabSheetView() = default;

QWidget* TabSheetView::widget() const { return m_widget; }

void TabSheetView::sync() { syncCommon(true, false); }
