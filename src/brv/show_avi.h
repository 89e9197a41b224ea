#pragma once
// The wait animation shown over a form while a long call runs (connecting, fetching).

class TForm;

// Kinds of animation; forms use the first while they connect or fetch.
enum TTipoAvi { taProcessando, taPesquisando, taCopiando, taImprimindo };

// Starts the animation over form (the application's main form when nullptr). A second start
// while one is shown only changes nothing.
void ActiveShowAvi(TForm* form, TTipoAvi kind);
// Removes it; nothing when none is shown.
void DeactiveShowAvi();
