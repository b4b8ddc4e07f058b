namespace zorvath { const char* versionText() { return ZORVATH_VERSION; } }
