// The system setup dialog.
