// Editor windows.
