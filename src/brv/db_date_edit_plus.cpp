/*
 * Gives each new date edit the day/month/year mask at construction.
 */
#include "brv/db_date_edit_plus.h"

TDBDateEditPlus::TDBDateEditPlus(TComponent* owner) : TDBEdit(owner) { SetOwnEditMask(kDateMask); }
