#pragma once
// TDBGrid: a data-aware grid with one row per record of its data source.

class TDBGrid;
