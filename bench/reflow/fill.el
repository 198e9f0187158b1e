;;; fill.el --- Emacs' fill of a quoted mail, as compare.py runs it.
;; emacs -batch -Q -l fill.el INPUT OUTPUT WIDTH [bare]
;;
;; fill-individual-paragraphs is Emacs' fill for mail citations: lines whose
;; prefixes differ are paragraphs of their own (fill-region would run the
;; depths of a quoted mail together). The Japanese language environment gives
;; kinsoku and full-width characters their two columns. With "bare", the
;; text is filled without the quote mark.
(let ((input (pop command-line-args-left))
      (output (pop command-line-args-left))
      (width (string-to-number (pop command-line-args-left)))
      (bare (equal (pop command-line-args-left) "bare")))
  (set-language-environment "Japanese")
  ;; In batch the question about a large file would wait for an answer.
  (setq large-file-warning-threshold nil)
  (let ((coding-system-for-read 'utf-8-unix))
    (find-file input))
  (text-mode)
  (setq fill-column width)
  (fill-individual-paragraphs (point-min) (point-max))
  (goto-char (point-min))
  (while (not (or bare (eobp)))
    (insert "> ")
    (forward-line 1))
  (let ((coding-system-for-write 'utf-8-unix))
    (write-region nil nil output)))
