// Data-bound widgets.
