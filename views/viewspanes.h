#pragma once

class CPaneFactory;

// Makes the factory build this library's panes: the fixtures window, the
// Channels tab and the DMX levels window.
void RegisterViewsPanes(CPaneFactory &factory);
