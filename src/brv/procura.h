#pragma once
// Procura: the search for a record within a list already shown (the standard form's Procurar).

class TDataSet;

// Shows the record search over the data set's visible fields; the data set moves to the row
// found. True when one was found; an inactive or empty data set shows nothing.
bool Procura(TDataSet& dataSet);
