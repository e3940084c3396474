// filled in by the binding and undo work
